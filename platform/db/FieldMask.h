#pragma once
// The text a field with an edit mask shows outside its edit: the stored value laid into the mask
// as the edit would show it ("33445566000186" under "99.999.999/9999-99;0;_" shows as
// "33.445.566/0001-86"). The mask is written in the old engine's syntax (see ui::EditMask); the
// stored value itself is never changed by it.
#include <string>

namespace db {

// `value` as the mask shows it. A value that already holds the mask's literals in their places is
// shown as it stands; one that holds exactly the characters typed into the mask's places gets the
// literals between them; anything else (another document's length, a value from before the mask)
// is shown as it stands rather than cut or spread over the wrong places.
std::string maskedText(const std::string& mask, const std::string& value);

}  // namespace db
