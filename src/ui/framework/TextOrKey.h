#pragma once
// A catalogue or server text that may be a key of the text table or already the text itself: the
// table's text when it has the key, else the key as it stands (empty for an empty key). A header of its
// own beside Strings, so the popups that show such texts do not rebuild with every change to it.
#include <string>
#include <string_view>

std::string TextOrKey(std::string_view key);
