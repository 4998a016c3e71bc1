// Creates the sound container and the voices' phrase tables and connects them to the table.
#pragma once

namespace shell {

void createsound();
void freesound();
// The sound page's levels and the music choice apply again.
void applysound();

} // namespace shell
