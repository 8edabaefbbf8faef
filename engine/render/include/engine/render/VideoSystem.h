#pragma once

namespace engine::render {

// Holds SDL's video system started for the game's windows. Xlib's input method reads the locale's compose
// table when video starts (~6,000 lines for en_US.UTF-8, 10-25 ms); the game takes no text input, so unless
// the user names a compose file (XCOMPOSEFILE), none is read. Construct it on the main thread before any
// other thread runs: it sets and clears that environment variable around the start, so child processes
// (the browser a link opens) keep the user's compose keys. Throws RenderError when video cannot start.
class VideoSystem {
  public:
    VideoSystem();
    ~VideoSystem();
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
};

}  // namespace engine::render
