#pragma once

namespace engine {

// What a list view reports to its scroll listener.
enum class ScrollEventType {
    ScrollToTop,     // the container reached its top (first) edge
    ScrollToBottom,  // ... its bottom (last) edge
    ScrollToLeft,
    ScrollToRight,
    Scrolling,  // moved by a drag or an animated scroll (not by a jump)
    BounceTop,  // came back to an edge after being pulled past it
    BounceBottom,
    BounceLeft,
    BounceRight,
    ContainerMoved,   // moved for any reason, jumps included
    ScrollingBegan,   // a drag started (the finger moved past the threshold)
    ScrollingEnded,   // the motion after a drag or an animated scroll came to rest
    AutoscrollEnded,  // an animated scroll (scroll-to, inertia, snap, bounce) finished
};

}  // namespace engine
