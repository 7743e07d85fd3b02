// Dialog templates as data, in dialog units: a horizontal unit is a quarter of the template
// font's average letter width, a vertical unit an eighth of its height, as Windows converts them.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class ControlKind { Static, Button, CheckBox, Edit, ListBox, Icon };

enum ControlStyle : unsigned {
  CsDefault = 0x001,    // Button: the default push button
  CsCenter = 0x002,     // Static: lines centred
  CsRight = 0x004,      // Static: lines right-aligned
  CsNoPrefix = 0x008,   // Static: '&' is shown as it is, not as a mnemonic
  CsSunken = 0x010,     // Static: a sunken frame around the text (a read-only field)
  CsMultiline = 0x020,  // Edit: several lines, wrapped
  CsReadOnly = 0x040,   // Edit: the player cannot change the text
  CsVScroll = 0x080,    // Edit: a vertical scroll bar
  CsDisabled = 0x100,   // starts disabled
  CsNoTabStop = 0x200,  // Tab passes it by
};

struct ControlTemplate {
  ControlKind kind = ControlKind::Static;
  int id = -1;  // -1 for a static nobody addresses
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;
  unsigned style = 0;
  unsigned icon = 0;  // Icon: the MbIcon... flag of the picture
};

struct DialogTemplate {
  std::string caption;
  int cx = 0, cy = 0;
  std::string fontName = "MS Sans Serif";
  int pointSize = 8;
  std::vector<ControlTemplate> controls;
  bool closeBox = true;  // the caption's close button
};

}  // namespace platform
