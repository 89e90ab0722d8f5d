#pragma once

// Installs the game's scene table: every scene id with its class. Safe to call again (tests do,
// before each scene test).
void registerScenes();
