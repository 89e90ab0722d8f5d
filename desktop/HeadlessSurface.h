#pragma once

#include <string>

#include "engine/core/Application.h"

// The drawing surface of the headless player: a frame size and a title, and no pixels.
class HeadlessSurface : public engine::Surface {
  public:
    HeadlessSurface(std::string title, engine::Size frameSize)
        : title_(std::move(title)), frameSize_(frameSize) {}
    std::string title() const override { return title_; }
    engine::Size frameSize() const override { return frameSize_; }

  private:
    std::string title_;
    engine::Size frameSize_;
};
