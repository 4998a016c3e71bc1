// Creates the sound container and the voices' phrase tables and connects them to the table.
#pragma once

namespace framework {
class TTSRApplication;
}

namespace shell {

void createsound(const framework::TTSRApplication& app);
void freesound();
// The sound page's levels and the music choice apply again; force restarts the music after a
// display change.
void applysound(bool force = false);

} // namespace shell
