// The game's scenes, one line each: WEAVE_SCENE(Name) registers the scene "Name", built by
// `void buildNameScene(weave::World&)`, which the scene's own files define. Read by
// Scenes.cpp only; no include guard, on purpose. The first is the one the game starts in.
WEAVE_SCENE(Gameplay)
WEAVE_SCENE(Character)
WEAVE_SCENE(Upgrade)
