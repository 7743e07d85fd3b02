// The deck chooser: the open-file dialog for deck files, and recording the choice.
#include <algorithm>

#include "cards/Deck.h"
#include "cards/DeckFileFormat.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

// The preference fields that hold a deck's path have room for 259 characters.
constexpr std::size_t kPathRoom = 260;

}  // namespace

int TCDeck::ChooseDeckFile(const render::Surface& display, platform::Window* owner,
                           DeckChoice& choice, const std::string& installDir) {
  platform::OpenFileName ofn;
  ofn.owner = owner;
  ofn.filters = {{"Tarnek Card Decks", "*.tc"}};
  ofn.defaultExtension = deckfile::kExtension;
  ofn.initialDir = choice.deckStartPath.empty() ? installDir : choice.deckStartPath;
  ofn.flags = platform::OfnLongNames | platform::OfnPathMustExist | platform::OfnOverwritePrompt;
  ofn.maxFile = kPathRoom;
  ofn.maxPath = kPathRoom;
  if (!platform::GetOpenFileName(ofn)) {
    // A path cut to fit would name another file, so a longer one is refused, and said so.
    if (platform::CommDlgExtendedError() == platform::FnErrBufferTooSmall) {
      platform::MessageBox(owner, "The path of this deck file is too long.", "Vellora",
                           platform::MbOk | platform::MbIconExclamation);
    }
    return 0;
  }
  const int loaded = LoadDeckFromFile(display, ofn.file);
  choice.currentDeck = 0;
  choice.deckPath = ofn.file;
  // The folder is what comes before the chosen file's name, separator included.
  choice.deckStartPath = ofn.file.substr(0, std::min(ofn.fileOffset, ofn.file.size()));
  return loaded == 1 ? 1 : -1;
}
