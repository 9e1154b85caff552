#include "rill_code_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_string.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_ini_file.h"
#include "file/gx_file.h"
#include "platform/gx_folders.h"

namespace {

constexpr std::u16string_view kCompiledScriptsPath = u"bincode/rillcode.rwb";
constexpr int kPackFileKeyCount = 32;

bool ReadCompiledScripts(const std::uint8_t* data, std::uint32_t size, const std::string& shownPath,
                         GxRill& engine, std::ostream& err) {
    GxContentBinaryReader reader(data, size);
    if (!engine.Read(reader)) {
        err << shownPath << ": damaged compiled scripts\n";
        return false;
    }
    return true;
}

// The archives a game opens at start-up: system.gxp, then those that
// system/sysconf.ini names as PACK_FILE_00 to PACK_FILE_31.
void OpenGameArchives() {
    OpenPackFile(u"system.gxp");
    GxINIFile config;
    if (!config.Load(u"system/sysconf.ini", true))
        return;
    for (int i = 0; i < kPackFileKeyCount; ++i) {
        const std::u16string archive = config.GetString(gx::Format(u"PACK_FILE_%02d", i), u"");
        if (!archive.empty())
            OpenPackFile(archive);
    }
}

}  // namespace

bool IsRillGameFolder(const std::string& gameOrFile) {
    return gx::DirectoryExists(gx::Utf8ToUtf16(gameOrFile));
}

bool LoadRillGame(const std::string& folder, GxRill& engine, std::ostream& err) {
    if (!gx::SetCurrentFolder(gx::Utf8ToUtf16(folder))) {
        err << folder << ": cannot enter the game folder\n";
        return false;
    }
    OpenGameArchives();
    const std::string shownPath = folder + "/" + gx::Utf16ToUtf8(kCompiledScriptsPath);
    GxBinBuffer bytes;
    if (!LoadFile(bytes, kCompiledScriptsPath, false, true) || bytes.GetSize() == 0) {
        err << shownPath << ": missing or empty\n";
        return false;
    }
    return ReadCompiledScripts(bytes.GetData(), bytes.GetSize(), shownPath, engine, err);
}

bool LoadRillCodeFile(const std::string& path, GxRill& engine, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        err << path << ": cannot be read\n";
        return false;
    }
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) {
        err << path << ": missing or empty\n";
        return false;
    }
    return ReadCompiledScripts(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               static_cast<std::uint32_t>(bytes.size()), path, engine, err);
}

bool SaveRillCodeFile(const std::string& path, const GxRill& engine) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    GxContentBinaryWriter writer(file);
    const bool ok = engine.Write(writer);
    return std::fclose(file) == 0 && ok;
}
