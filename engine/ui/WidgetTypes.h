#pragma once

namespace engine {

// What a widget's touch handler hears: a press that began on it, a move of
// that press, the release inside it, or the end of the press anywhere else
// (released outside, cancelled, or taken over by a scrolling parent).
enum class TouchEventType { Began, Moved, Ended, Canceled };

// Where a widget's image comes from: an image file, or a frame of the
// sprite-frame cache.
enum class TextureResType { Local, Plist };

}  // namespace engine
