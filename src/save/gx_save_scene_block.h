#pragma once

#include <memory>

#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"

// A scene read from a save and not yet shown: whatever the scenario needs to rebuild its layers,
// windows and choice buttons. Only the scenario that made it knows its type.
class GxSceneBlockState {
public:
    virtual ~GxSceneBlockState() = default;
};

// The picture scene's part of a saved game (the layer block, the windows block and the
// choice-button block), implemented by the scenario so that the saves do not depend on it.
// A load reads the block aside first and hands it back only when the whole save was read
// without damage, so a damaged save never shows half a scene.
class GxSaveSceneBlock {
public:
    virtual ~GxSaveSceneBlock() = default;

    virtual bool WriteSceneBlock(GxContentWriterBase& writer) = 0;
    // Reads the block without changing what is on screen; null when it is damaged.
    virtual std::unique_ptr<GxSceneBlockState> ReadSceneBlock(GxContentReaderBase& reader) = 0;
    // Replaces the scene by one that ReadSceneBlock returned.
    virtual void RestoreSceneBlock(std::unique_ptr<GxSceneBlockState> state) = 0;
};
