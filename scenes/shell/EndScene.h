#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/FramedScene.h"
#include "ui/Toast.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The endings: a career page and a romance page after the choice of game day 78, else the
// bankrupt page. Each page shows its text on black, then its picture; the last tap marks the slot
// finished (or the bankrupt page empties it) and returns to the title.
class EndScene : public Framed<EndScene> {
  public:
    // Taps since the screen was built.
    static inline int clickint = 0;
    static void resetStatics() {
        Framed::resetStatics();
        clickint = 0;
    }

    // One ending's pages; the bankrupt ending has no romance page.
    struct Pages {
        const char* firstPicture;
        const char* firstText;
        const char* romancePicture;
        const char* romanceText;
    };

    ~EndScene() override;

    engine::Sprite* pagePicture() const { return pagePicture_; }
    engine::Label* pageText() const { return pageText_; }

  protected:
    std::vector<std::string> pictureList() const override;
    LoadingLook loadingLook() const override;
    void setup() override;

  private:
    void tapped();
    // Under the veil: the text gives way to the picture.
    void showPicture();
    void showRomance();
    void veilThen(std::function<void()> atFullBlack);
    void emptySlot();
    void finishCareer();
    void closeCareer(bool written);
    void leaveToTitle();

    const Pages* pages_ = nullptr;
    engine::Sprite* veil_ = nullptr;
    engine::Sprite* pagePicture_ = nullptr;
    engine::Label* pageText_ = nullptr;
    Toast notSaved_;
};
