#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "nc/gx_nc_project.h"
#include "nc/gx_nc_project_base.h"

class GxNcCrammedImageSet;

// A project as the engine uses it: loaded from the game data, its picture keys
// linked to image-set pictures and to the motions they play. Held by the project
// factory; on its last Release it gives its image sets back.
class GxNcProjectEx : public GxNcProject, public GxNcProjectBase {
public:
    GxNcProjectEx() = default;
    ~GxNcProjectEx() override;

    // Reads `path` with its extension replaced by ".gnc", gets the project's
    // image sets from the image-set factory under `imageSetFolder` (with their
    // textures when `loadTextures` is set) and links the picture keys. False
    // after a message when the file cannot be read.
    bool Load(std::u16string_view path, std::u16string_view imageSetFolder,
              bool loadTextures) override;
    const std::u16string& GetPath() const override { return m_Path; }

    // Links every picture key of every layer: its image-set picture and its
    // nested motion. Missing ones are reported once per key and left empty.
    void LinkPictureKeys();

    // The folder of the project file and of its image sets, lower-cased, with a
    // trailing "/".
    const std::u16string& GetProjectFolder() const { return m_ProjectFolder; }
    const std::u16string& GetImageSetFolder() const { return m_ImageSetFolder; }
    // m_ImageSetFileNameList with the image-set folder in front of every entry.
    const std::vector<std::u16string>& GetImageSetFiles() const { return m_ImageSetFiles; }

protected:
    void ReleaseContents() override;

private:
    // The image set of `path`, got once from the factory and held; null when missing.
    GxNcCrammedImageSet* HoldImageSet(const std::u16string& path);
    void ReleaseImageSets();

    std::u16string m_Path;
    std::u16string m_ProjectFolder;
    std::u16string m_ImageSetFolder;
    std::vector<std::u16string> m_ImageSetFiles;
    bool m_LoadTextures = false;
    // By lower-cased path; null for a set that could not be had (asked once).
    std::map<std::u16string, GxNcCrammedImageSet*> m_HeldImageSets;
};

namespace gx {
// "anime/chara.png" → "anime/chara.gnc"; a path without extension stays as it is.
std::u16string NcProjectFilePath(std::u16string_view path);
// Lets the project factory make GxNcProjectEx objects (done once at game start;
// repeating it is harmless).
void InstallNcProjectType();
}  // namespace gx
