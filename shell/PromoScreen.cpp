// The promotion screen, the licence notice and the web link.
#include "shell/PromoScreen.h"

#include <string>

#include "cards/GameServices.h"
#include "platform/MessageBox.h"
#include "platform/WebLauncher.h"
#include "shell/Application.h"
#include "shell/ScreenSwitch.h"

// Draws a full-screen picture, turns a mouse release on it into going back or opening the home
// page, and runs the modal licence notice that leads to it. OnLButtonUp stores the release in the
// shared gPromoPoint, which HitTest then reads, so the point has to be written first. The notice
// joins two LoadString texts; closing it ends the dialog and then calls SwitchScreen, which
// records the screen being left so that GoBack can return to it.
render::Point gPromoPoint;

namespace {

using namespace platform;

struct InclusiveRect {
  int left, top, right, bottom;
  // Both edges count as inside: for kOkArea x = 674 is a hit and x = 675 is not, which makes the
  // area 88 pixels wide.
  bool Holds(render::Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
};
constexpr InclusiveRect kOkArea{587, 523, 674, 596};
constexpr InclusiveRect kLinkArea{12, 377, 370, 598};

constexpr const char* kLicencePart1 =
    "TARNEK'S VELLORA\n"
    "LICENSE AGREEMENT\n"
    "\n"
    "Please read this agreement before you play. By installing or playing Vellora you accept "
    "its terms.\n"
    "\n"
    "1. Licence. Tarnek grants you a personal, non-exclusive licence to install this copy of "
    "Vellora and to play it on the computers you use yourself.\n"
    "\n"
    "2. Ownership. Vellora, its card art, pictures, sounds, music and manual belong to Tarnek "
    "and are protected by copyright. You may not sell, rent or lend them, and you may not take "
    "the program apart to make another product from it.\n"
    "\n"
    "3. Copies. You may keep copies for your own back-up. Every copy must carry this "
    "agreement.\n"
    "\n";
constexpr const char* kLicencePart2 =
    "4. Your decks. Decks you make with Deckforge from your own pictures are yours; this "
    "agreement gives Tarnek no right to them.\n"
    "\n"
    "5. No warranty. Vellora is provided as it is, without any warranty. Tarnek does not "
    "promise that it will suit your purpose or run without fault.\n"
    "\n"
    "6. Limit of liability. Tarnek is not liable for any loss or damage that comes from "
    "playing or being unable to play Vellora, beyond the price you paid for it.\n"
    "\n"
    "7. End. This licence ends if you break its terms. You must then remove every copy.\n"
    "\n"
    "Thank you for playing Vellora!\n"
    "Tarnek";

void Repaint() { RepaintMainWindow(); }

}  // namespace

TCPromoScreen::TCPromoScreen() = default;
TCPromoScreen::~TCPromoScreen() = default;

// The two areas do not overlap, as the link ends at x = 370 and OK starts at x = 587, so the order
// of the tests does not affect the result.
int TCPromoScreen::HitTest() {
  if (kOkArea.Holds(gPromoPoint)) return kPromoOk;
  if (kLinkArea.Holds(gPromoPoint)) return kPromoLink;
  return kPromoNothing;
}

void TCPromoScreen::BuildScreen(int, int present) {
  if (!gBackBuffer) return;
  // Decoded from the program's own bytes once; a picture that does not decode leaves the back
  // buffer as it was.
  if (pictureTried == 0) {
    // Set before the outcome is known, so a failed decode is not tried again on later
    // compositions.
    pictureTried = 1;
    picture.LoadJpegResource(kPromoJpeg, 24, 800, 600);
  }
  if (picture.HasPixels()) gBackBuffer->Blit(picture, 0, 0, 0, 0);
  if (present != 0 && DisplayExists()) PresentToDisplay(*gBackBuffer);
}

void TCPromoScreen::OnLButtonUp(int x, int y) {
  gPromoPoint = {x, y};
  switch (HitTest()) {
    case kPromoOk:
      GoBack();
      // GoBack composes only a game; for another screen it just restores the state, so the paint
      // must be asked for here.
      Repaint();
      break;
    case kPromoLink:
      OpenWebPage();
      break;
    default:
      break;
  }
}

void OpenWebPage() {
  if (platform::OpenWebPage(kHomePageAddress) != 0) return;
  // Said on every attempt: the player may have set a browser up since the last one.
  platform::MessageBox(
      gMainWindow,
      std::string("No web browser could be started.\nThe web site is at ") + kHomePageAddress + ".",
      "Vellora", platform::MbOk | platform::MbIconExclamation);
}

const char* LoadString(int id) {
  switch (id) {
    case kLicenceTextId1:
      return kLicencePart1;
    case kLicenceTextId2:
      return kLicencePart2;
    default:
      // An unknown id gives an empty text, not null, so the result can be appended to a string as
      // it is.
      return "";
  }
}

const DialogTemplate& LicenceDialogTemplate() {
  static const DialogTemplate dialog = {
      "License Agreement",
      212,
      215,
      "MS Sans Serif",
      8,
      {
          {ControlKind::Edit, kIdLicenceText, "", 15, 10, 180, 173,
           CsMultiline | CsReadOnly | CsVScroll},
          {ControlKind::Button, IdCancel, "OK", 81, 190, 50, 14, CsDefault},
      },
      true,
  };
  return dialog;
}

LResult LicenceDlgProc(HDialog dialog, std::uint32_t message, WParam wParam, LParam) {
  switch (message) {
    case WmInitDialog:
      // The first part is made a std::string because two plain character pointers cannot be added.
      SetDlgItemText(dialog, kIdLicenceText,
                     std::string(LoadString(kLicenceTextId1)) + LoadString(kLicenceTextId2));
      SetDlgItemFocus(dialog, IdCancel);
      return 0;
    case WmCommand:
      if (LowWord(wParam) == IdCancel) {
        EndDialog(dialog, IdCancel);
        // This follows EndDialog and puts the screen shown behind the notice into the history,
        // which is where the OK plate later goes back to.
        SwitchScreen(ScreenPromotion, 0, nullptr);
        Repaint();
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

void ShowLicenceNotice() { DialogBox(MainWindow(), LicenceDialogTemplate(), LicenceDlgProc); }
