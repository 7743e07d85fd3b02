// The promotion screen (one full-screen picture with an OK plate that goes back and a panel
// that opens the web site), the licence notice that leads to it, and the web link the game menu
// and this screen share.
#pragma once

#include "cards/Game.h"
#include "platform/Dialog.h"
#include "render/Surface.h"

// The home page: a reserved example domain until the site has its own.
inline constexpr const char* kHomePageAddress = "https://www.example.com/vellora/";
inline constexpr int kPromoJpeg = 257;

// The pointer position of the last release on the promotion screen.
extern render::Point gPromoPoint;

// The promotion screen's areas, edges included: OK is tested first.
enum PromoArea : int { kPromoNothing = -1, kPromoLink = 0, kPromoOk = 1 };

class TCPromoScreen : public TCGame {
 public:
  TCPromoScreen();
  ~TCPromoScreen() override;

  static int HitTest();
  // Always complete: the picture (decoded once, kept for later compositions) over the whole
  // back buffer.
  void BuildScreen(int full, int present) override;
  void OnLButtonUp(int x, int y) override;
  void OnMouseMove(int, int, int) override {}

  render::Surface picture;
  int pictureTried = 0;
};

// Starts the default browser on the home page.
void OpenWebPage();

// The licence notice: the texts 61211 and 61212 of the string table, joined.
inline constexpr int kLicenceTextId1 = 61211;
inline constexpr int kLicenceTextId2 = 61212;
inline constexpr int kIdLicenceText = 1014;
// The string table's text of an id, or "" for an id it does not have.
const char* LoadString(int id);
const platform::DialogTemplate& LicenceDialogTemplate();
platform::LResult LicenceDlgProc(platform::HDialog dialog, std::uint32_t message,
                                 platform::WParam wParam, platform::LParam lParam);
// Shows "License Agreement" modally; its OK, Esc and close box lead to the promotion screen.
void ShowLicenceNotice();
