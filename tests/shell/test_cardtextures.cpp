// The card pictures when the texture set lacks its sheets: the program goes on, names the files in
// the error log and shows the blank face where a face is missing.
#include <gtest/gtest.h>

#include "cardtable/tablestate.h"
#include "platform/files.h"
#include "shell/cardtextures.h"
#include "shell/entry.h"
#include "shell/exceptions.h"
#include "support/formfixture.h"

namespace {

class CardTextures : public testsupport::FormFixture {};

TEST_F(CardTextures, MissingSheetsAreNamedAndShowTheBlankFace) {
  const std::string log = shell::appdatadir() + "/errors.txt";
  platform::writefileatomic(log, "");
  shell::setlogfile(log);
  form->appopt.textureset = 97; // a texture set that does not exist
  cardtable::envparam.deckpicture = 0; // taken as deck 1
  EXPECT_NO_THROW(shell::kbladen(*form));
  EXPECT_EQ(cardtable::envparam.deckpicture, 1);
  const std::string text = platform::readfile(log).value_or("");
  for (const char* file : {"kb0.dat", "kbp.dat", "j2.dat", "a.bmp"}) EXPECT_NE(text.find(file), std::string::npos) << file;
  EXPECT_EQ(cardtable::tex_cards[1][1], cardtable::tex_s0);
  EXPECT_EQ(cardtable::tex_cards[3][14], cardtable::tex_cards[1][14]);
}

} // namespace
