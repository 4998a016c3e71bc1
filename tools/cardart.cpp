// Draws the card pictures, card backs, chips and table environments into the data folder.
// Usage: cardart <data folder>. The output depends on nothing but this code and the installed fonts.
#include <cstdio>
#include <string>

#include "cardart_backs.h"
#include "cardart_cards.h"
#include "cardart_draw.h"
#include "cardart_table.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cardart <data folder>\n");
    return 2;
  }
  // Every face the pictures are set in, checked before anything is drawn.
  for (const char *family : {"DejaVu Serif Condensed", "DejaVu Sans Condensed", "DejaVu Sans"}) cardart::requirefont(family, true);
  std::string pics = std::string(argv[1]) + "/bilder";
  std::string tex = pics + "/5";
  cardart::ensuredir(tex);
  cardart::makecards(tex, pics);
  cardart::makebacks(tex);
  cardart::makechips(tex);
  cardart::makeenvironments(tex);
  return 0;
}
