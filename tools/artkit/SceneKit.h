// The parts the seaside pictures are put together from: the light of a time of day, a scene's
// frame (where the sea, the shore and the sun lie), the backdrops, the props and the people.
// Every part takes the scene so that it is lit as the rest of the picture; all of them draw in
// card coordinates (the picture area is 82 x 126 at (3, 3)).
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "tools/artkit/Canvas.h"

namespace art::scene {

constexpr double kPx = 3, kPy = 3, kPw = 82, kPh = 126;
constexpr double kRight = kPx + kPw, kBottom = kPy + kPh;

enum class Time { Dawn, Morning, Noon, Afternoon, Golden, Sunset, Dusk, Night, Overcast, Tropic };

struct Light {
  Rgb skyTop, skyMid, skyBottom;
  Rgb seaFar, seaNear;
  Rgb sandTop, sandBottom;
  Rgb sun, glow;  // the disc and its halo (the moon at night)
  Rgb tint;       // the colour cast on everything lit
  double cast;    // how much of the tint
  double shade;   // below 1 darkens what is lit
  bool stars;
  bool moon;
  bool lowSun;  // the sun sits on the horizon
  bool noSun;
};
const Light& LightOf(Time t);

struct Scene {
  const Light* light = nullptr;
  double horizon = 60;  // the sea's far edge
  double shore = 200;   // where the sand starts; below the picture for open water
  double sunX = 60, sunY = 20, sunR = 6;
  // A colour as it looks in this light.
  Rgb Tone(Rgb c) const;
  bool Dark() const { return light->shade < 0.7; }
};

// Places the sun for the light: low suns sit on the horizon, others high or midway, always out
// of the top-left corner where the index sits.
void PlaceSun(Scene& s, Rng& rng);

// Drawing helpers: a round-capped line, a filled disc, and a filled polygon from x, y pairs.
void Stroke(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
void Disc(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1);
void Poly(cairo_t* cr, std::initializer_list<double> xy, Rgb c, double alpha = 1);
// Saves the state and moves the origin to (x, y), turned by angle and scaled by size; the
// caller restores.
void Place(cairo_t* cr, double x, double y, double angle, double size);

// Backdrops.
void Sky(cairo_t* cr, const Scene& s, Rng& rng, int clouds);
void Sea(cairo_t* cr, const Scene& s, Rng& rng, double y0, double y1, int waves);
void Sand(cairo_t* cr, const Scene& s, double y0);
// Sky, sea down to the shore, a foam line and sand below; open water when shore is off the
// picture.
void Beach(cairo_t* cr, const Scene& s, Rng& rng, int clouds = 2);
void FarIsland(cairo_t* cr, const Scene& s, double x, double w, double h, bool palms);
void Headland(cairo_t* cr, const Scene& s, bool left, double w, double h, Rgb c);
void Underwater(cairo_t* cr, const Scene& s, Rng& rng, double surface);

// Sky things.
void Cloud(cairo_t* cr, double x, double y, double size, Rgb c, double alpha);
void SunDisc(cairo_t* cr, double x, double y, double r, Rgb core, Rgb glow);
void Gull(cairo_t* cr, double x, double y, double size, Rgb c);
void Birds(cairo_t* cr, const Scene& s, Rng& rng, int n, double x0, double x1, double y0,
           double y1);

// Boats and things afloat. (x, y) is the waterline's middle; size 1 is about 14 pixels long.
void SailBoat(cairo_t* cr, double x, double y, double size, Rgb sail, Rgb hull);
void Yacht(cairo_t* cr, double x, double y, double size, Rgb sail, Rgb jib, Rgb hull, bool left);
void Rowboat(cairo_t* cr, double x, double y, double size, Rgb hull, Rgb trim);
void FishingBoat(cairo_t* cr, double x, double y, double size, Rgb hull, Rgb cabin);
void Steamer(cairo_t* cr, double x, double y, double size, Rgb hull, Rgb funnel);
void Canoe(cairo_t* cr, double x, double y, double size, Rgb hull);
void Buoy(cairo_t* cr, double x, double y, double size, Rgb c);

// Shore things. Positions are where the thing stands on the ground.
void Palm(cairo_t* cr, double x, double y, double h, double lean, Rgb trunk, Rgb leaf);
void Parasol(cairo_t* cr, double x, double ground, double size, Rgb a, Rgb b, Rgb pole);
void Towel(cairo_t* cr, double x, double y, double angle, Rgb c);
void Sandcastle(cairo_t* cr, double x, double ground, double size, Rgb sand, Rgb flag);
void Hut(cairo_t* cr, double x, double ground, double w, double h, Rgb wall, Rgb roof, bool lit);
void Lighthouse(cairo_t* cr, const Scene& s, double x, double ground, double top, Rgb band,
                bool beam);
void Rocks(cairo_t* cr, const Scene& s, Rng& rng, double x0, double x1, double ground, double h);
void Deckchair(cairo_t* cr, double x, double ground, double size, Rgb stripe, Rgb frame);
void Surfboard(cairo_t* cr, double x, double y, double length, double angle, Rgb c, Rgb stripe);
void LifeguardTower(cairo_t* cr, double x, double ground, double size, Rgb c, Rgb wood);
void Pier(cairo_t* cr, const Scene& s, double x0, double y, double x1, double deck, Rgb wood);
void Post(cairo_t* cr, double x, double ground, double top, Rgb wood);
void Bonfire(cairo_t* cr, double x, double ground, double size);
void Lantern(cairo_t* cr, double x, double y, double size, Rgb glow);
void Bunting(cairo_t* cr, double x0, double y0, double x1, double y1, int flags);
void StiltHut(cairo_t* cr, double x, double water, double size, Rgb wall, Rgb roof);

// Small things, mostly in close-ups.
void Crab(cairo_t* cr, double x, double y, double size, Rgb c);
void Starfish(cairo_t* cr, double x, double y, double r, double angle, Rgb c);
void Shell(cairo_t* cr, double x, double y, double size, double angle, Rgb c);
void BeachBall(cairo_t* cr, double x, double y, double r, double angle);
void Bucket(cairo_t* cr, double x, double y, double size, Rgb c);
void Spade(cairo_t* cr, double x, double y, double size, double angle, Rgb c);
void IceCream(cairo_t* cr, double x, double y, double size, Rgb scoop, Rgb top);
void Anchor(cairo_t* cr, double x, double y, double size, Rgb c);
void Glass(cairo_t* cr, double x, double y, double size, Rgb drink);
void Sunglasses(cairo_t* cr, double x, double y, double size, Rgb frame);
void Kite(cairo_t* cr, double x, double y, double size, double angle, Rgb a, Rgb b);

// Animals.
void Dolphin(cairo_t* cr, double x, double y, double size, double angle, Rgb c);
void WhaleTail(cairo_t* cr, double x, double y, double size, Rgb c);
void Turtle(cairo_t* cr, double x, double y, double size, double angle, Rgb shell, Rgb skin);
void Fish(cairo_t* cr, double x, double y, double size, bool left, Rgb body, Rgb stripe);
void Pelican(cairo_t* cr, double x, double y, double size, Rgb body);
void Dog(cairo_t* cr, double x, double ground, double size, Rgb c, bool running);
void Coral(cairo_t* cr, double x, double ground, double size, Rgb c);

// People, drawn simply. (x, feet) is where the figure stands; height in pixels.
struct Outfit {
  Rgb skin, hair, top, bottom;
};
enum class Pose { Stand, Walk, Wave, Sit, Surf, Reach, Swim };
Outfit SomeOutfit(Rng& rng);
void Person(cairo_t* cr, const Scene& s, double x, double feet, double height, Pose pose,
            const Outfit& o, bool facingLeft = false);

// The special faces: the Ace's emblem and the court figures of a deck.
void AceEmblem(cairo_t* cr, int deck, int suit, Rng& rng);
void CourtPortrait(cairo_t* cr, int deck, int rank, int suit, Rng& rng);

}  // namespace art::scene
