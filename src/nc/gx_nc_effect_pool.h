#pragma once

#include <map>
#include <string>
#include <string_view>

class DBEffect;
class GxNcProjectEx;
struct GxNcMotion;
struct GxNcMotionGroup;

// The effect motions named in the effect table, loaded at game start and held
// until shutdown; the scenario plays them by effect name.
class GxNcEffectPool {
public:
    struct Entry {
        GxNcProjectEx* project = nullptr;  // one reference held from the project factory
        const GxNcMotionGroup* group = nullptr;
        const GxNcMotion* motion = nullptr;
    };

    static GxNcEffectPool& Instance();
    GxNcEffectPool() = default;
    virtual ~GxNcEffectPool();
    GxNcEffectPool(const GxNcEffectPool&) = delete;
    GxNcEffectPool& operator=(const GxNcEffectPool&) = delete;

    // For every row of `table` with a project file, motion group and motion: gets
    // the project animationFolder + file (image sets under `imageSetFolder`, with
    // textures) and keeps its motion under the row's name. Each failing row is
    // logged and skipped; true when none failed.
    bool LoadAllEffect(std::u16string_view animationFolder, std::u16string_view imageSetFolder,
                       const DBEffect& table);
    // The same over the game's effect table.
    bool LoadAllEffect(std::u16string_view animationFolder, std::u16string_view imageSetFolder);

    // The effect of that name, or null.
    const Entry* Find(std::u16string_view name) const;
    size_t GetCount() const { return m_Effects.size(); }
    // Gives every project back to the project factory and empties the pool.
    void ReleaseAll();

private:
    std::map<std::u16string, Entry, std::less<>> m_Effects;
};

namespace gx {
// Game start: lets the project factory make projects and loads the effects of the
// effect table from "gnc/" with image sets from "gnc/gis/".
bool LoadGameEffects();
// Shutdown: releases the effects.
void ReleaseGameEffects();
}  // namespace gx
