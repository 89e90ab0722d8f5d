#pragma once

// Every scene of the game. A scene leads to another by its id through the scene table, never by
// including the other scene's header.
enum class SceneId {
    // Shell.
    Splash,
    Main,
    Load,
    SelectPerson,
    Story,
    Tutorial,
    TutorialLiving,
    TutorialDetail,
    End,
    Dead,
    // Hub.
    Room,
    // Stream.
    Play,
    // Character screens.
    Warehouse,
    Details,
    Assets,
    // City map and shops.
    Egress,
    Out,
    Shop,
    Electronic,
    Clothes,
    // Venues.
    Hospital,
    School,
    Company,
    Supermarket,
    // Nightlife.
    KTV,
    Wangba,
    Disco,
};
inline constexpr int kSceneCount = static_cast<int>(SceneId::Disco) + 1;
