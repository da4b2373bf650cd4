#pragma once
// Keyboard focus around a window that is about to be destroyed.

class wxWindow;

namespace platform {

// When the toolkit's focus lies on window or one of its children, it is
// cleared from the top-level window first: taking apart a widget that holds
// the focus leaves the top-level window pointing at a disposed widget. The
// focus is kept wherever else it is.
void ReleaseFocusWithin(wxWindow& window);

}  // namespace platform
