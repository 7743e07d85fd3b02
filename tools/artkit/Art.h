// The writers of each kind of art; each writes its files into a folder and reports success.
// File names are the contract with tools/CMakeLists.txt, which embeds them as resources.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

bool WriteDecks(const std::string& dir);    // deck1.jpg ... deck8.jpg
bool WriteOverlay(const std::string& dir);  // overlay.png
bool WriteGlyphs(const std::string& dir);   // glyphs-small.png, glyphs-large.png, glyphs-golf.png
bool WriteTables(const std::string& dir);   // table-256.jpg ... table-267.jpg
bool WriteMenu(const std::string& dir);     // menubar-N.png, title.jpg, previews.jpg,
                                            // gamebutton-NN.png, spare.png
bool WriteMarks(const std::string& dir);    // indicator-N.png, golfplate.png, icon.png,
                                            // hintcursor.png
bool WriteMusic(const std::string& dir);    // music-source-NN.png, music-arrows-NN.png,
                                            // music-play-NN.png, music-buttons-NN.png,
                                            // music-cdcover-1.png, music-cdcover-2.png

bool WriteHelp(const std::string& dir);     // helppage.png, helpcolumn-N.png,
                                            // pagebutton-N.png, promo.jpg
bool WriteOptions(const std::string& dir);  // options-KIND-NN.png

class Image;
struct Rgb;
// The two frames of the redeal indicator side by side (120 x 60), hardened.
void DrawIndicators(Image& strip);

// The house button: a wood plate with a gold rim that glows amber when lit, and its label.
void ButtonPlate(cairo_t* cr, double x, double y, double w, double h, double r, bool lit);
void ButtonLabel(cairo_t* cr, const std::string& text, double cx, double baseline, double size,
                 bool lit);
// A small filled triangle pointing up (dir -1), down (1), left (-2) or right (2).
void Arrow(cairo_t* cr, double cx, double cy, double s, int dir, Rgb fill, Rgb edge);
// The program's name in gold serif letters with a dark edge and a shadow, centred on cx.
void GoldTitle(cairo_t* cr, const char* text, double cx, double baseline, double size);

}  // namespace art
