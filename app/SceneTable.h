#pragma once

// Installs the game's scene table: every scene id with its class, or a stand-in until the scene
// is built. Safe to call again (tests do, before each scene test).
void registerScenes();
