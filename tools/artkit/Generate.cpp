// vellora_artgen OUTDIR KIND...: writes the art of one or more kinds into OUTDIR as PNG (frames
// for the TDA encoder) and JPEG (pictures embedded as they are). Kinds: decks, overlay, glyphs,
// tables, menu, marks, help, music, options. The same sources always give the same bytes.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artkit/Art.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: vellora_artgen OUTDIR "
                 "decks|overlay|glyphs|tables|menu|marks|help|music|options...\n");
    return 2;
  }
  const std::string out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string kind = argv[i];
    bool ok = false;
    if (kind == "decks")
      ok = art::WriteDecks(out);
    else if (kind == "overlay")
      ok = art::WriteOverlay(out);
    else if (kind == "glyphs")
      ok = art::WriteGlyphs(out);
    else if (kind == "tables")
      ok = art::WriteTables(out);
    else if (kind == "menu")
      ok = art::WriteMenu(out);
    else if (kind == "marks")
      ok = art::WriteMarks(out);
    else if (kind == "help")
      ok = art::WriteHelp(out);
    else if (kind == "music")
      ok = art::WriteMusic(out);
    else if (kind == "options")
      ok = art::WriteOptions(out);
    else {
      std::fprintf(stderr, "vellora_artgen: unknown kind %s\n", kind.c_str());
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "vellora_artgen: could not write the %s into %s\n", kind.c_str(),
                   out.c_str());
      return 1;
    }
  }
  return 0;
}
