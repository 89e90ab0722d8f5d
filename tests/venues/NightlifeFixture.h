/*
 * Builds saves for the night venues' tests by adding a character id and unlockable content to the
 * plain venue save. A test runs a lesson on the result of `save()` and then uses `lockOf()` to see
 * whether the lesson opened the group's locked item.
 */
#pragma once

#include <string>

#include "tests/venues/VenueFixture.h"

// The venue save with stream content: every karaoke and dance group holds an open item and then a
// locked one ("歌g" / "舞g") of unlock chance `probability`.
namespace nightlife_fixture {

inline engine::Value contentItem(const std::string& name, int lock, double probability) {
    return engine::Value(engine::ValueDict{{keys::kCasterName, name},
                                           {keys::kCasterLock, lock},
                                           {keys::kCasterExp, 0},
                                           {keys::kProbability, probability}});
}

// The open item comes first, so the one to unlock is at index 1.
inline engine::Value groups(int count, const std::string& prefix, double probability) {
    engine::ValueList list;
    for (int g = 0; g < count; ++g) {
        const std::string name = prefix + std::to_string(g);
        list.emplace_back(engine::ValueDict{
            {keys::kCasterTypeName, name},
            {keys::kGroupItems, engine::ValueList{contentItem(name + "open", 1, 1.0),
                                                  contentItem(name, 0, probability)}}});
    }
    return engine::Value(std::move(list));
}

inline engine::Value save(int id = 1, double probability = 1.0, int hour = 10) {
    engine::Value root = venue_fixture::save(hour);
    auto& fields = *venue_fixture::slot0(root).dict();
    fields[keys::kId] = std::to_string(id);
    // The position in this list is the content type: 2 is songs, 3 is dances. Songs need five
    // groups because the last karaoke course unlocks from group 4.
    fields[keys::kCasterList] =
        engine::ValueList{groups(2, "单机", probability), groups(2, "网游", probability),
                          groups(5, "歌", probability), groups(4, "舞", probability)};
    return root;
}

// The result may refer into `root`, so with a temporary it has to be used within the same
// expression.
inline const engine::Value& lockOf(const engine::Value& root, int type, int group) {
    return root.atPath("allSave/0/CasterList/" + std::to_string(type) + "/" +
                       std::to_string(group) + "/casterList/1/casterLock");
}

}  // namespace nightlife_fixture
