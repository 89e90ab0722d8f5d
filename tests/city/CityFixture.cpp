/*
 * Helpers for the shops' tests that ask whether a button takes taps and make saving fail and work
 * again.
 */
#include "tests/city/CityFixture.h"

#include <filesystem>

#include "engine/ui/Menu.h"

bool CityFixture::enabledAt(engine::Point place) const {
    auto* item = dynamic_cast<engine::MenuItem*>(menuItemAt(place));
    // A place without a button counts as not enabled.
    return item != nullptr && item->isEnabled();
}

void CityFixture::blockSaving() const {
    std::filesystem::remove(savePath());
    // The entry inside keeps the folder from being empty, so it cannot simply be replaced by a
    // file.
    std::filesystem::create_directories(savePath() / "blocked");
}

void CityFixture::unblockSaving() const {
    std::filesystem::remove_all(savePath());
}
