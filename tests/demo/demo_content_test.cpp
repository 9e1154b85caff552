/*
 * Checks the built demo game against its scenario sources: each test makes the game folder the
 * current directory, opens system.gxp, loads the database tables, and then walks the tables, image
 * sets and script commands, expecting every file, picture, label, voice and command they name to
 * be there. Script commands come from gxtest::ScanScriptCalls through Calls, which rewrites a
 * character's name used as a command into the sp command it stands for, so later checks treat both
 * spellings alike. Image sets are read at most once per test and kept in m_Sets, failed loads
 * included. Resolve tries extensions in list order, the empty one first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_string.h"
#include "content/gx_ini_file.h"
#include "db/gx_db_tables.h"
#include "demo_script_scan.h"
#include "file/gx_file.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "support/current_dir.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

using gxtest::ScriptCall;

// The leading empty extension lets a name that already carries its extension match as written
// before any extension is added.
const std::vector<std::u16string> kPictureExtensions = {u"",     u".png", u".dds",
                                                        u".tga", u".jpg", u".bmp"};
const std::vector<std::u16string> kSoundExtensions = {u"", u".ogg", u".wav"};
const std::vector<std::u16string> kMovieExtensions = {u"", u".mpg", u".avi"};

// Converters between UTF-16 names from the tables and UTF-8 names from the scanned scripts, used
// both for lookups and in failure messages.
std::string U8(std::u16string_view text) {
    return gx::Utf16ToUtf8(text);
}
std::u16string U16(std::string_view text) {
    return gx::Utf8ToUtf16(text);
}

// The first of path + extension that the game holds (loose or in system.gxp); empty if none.
std::u16string Resolve(const std::u16string& path, const std::vector<std::u16string>& extensions) {
    // Stops at the first extension whose file exists, so list order decides which of two matching
    // files is returned.
    for (const std::u16string& extension : extensions)
        if (gx::FileExists(path + extension))
            return path + extension;
    return {};
}

// Reads the built demo game's tables and image sets from its archive, as the engine does:
// the game folder is the current directory and system.gxp is open.
class DemoContent : public ::testing::Test {
protected:
    // Runs once for the suite: the built game is the demo-game folder beside GX_BIN_DIR, and the
    // scripts live under demo in GX_SOURCE_DIR.
    static void SetUpTestSuite() {
        const char* bin = std::getenv("GX_BIN_DIR");
        const char* source = std::getenv("GX_SOURCE_DIR");
        ASSERT_NE(bin, nullptr);
        ASSERT_NE(source, nullptr);
        // Allocated here and deleted, then set back to null, in TearDownTestSuite.
        s_Game = new fs::path(fs::path(bin).parent_path() / "demo-game");
        s_Source = new fs::path(fs::path(source) / "demo");
        ASSERT_TRUE(fs::exists(*s_Game / "system.gxp"));
    }
    static void TearDownTestSuite() {
        delete s_Game;
        delete s_Source;
        s_Game = nullptr;
        s_Source = nullptr;
    }
    void SetUp() override {
        // The guard holds the game folder as current directory for the whole test, so relative
        // paths such as cg/bg/ and uigis/ resolve inside it.
        m_Dir = std::make_unique<gxtest::ScopedCurrentDir>(*s_Game);
        // The archive is opened before the tables load so they are read from it.
        ASSERT_TRUE(gx::OpenPackFile(u"system.gxp"));
        m_Database = std::make_unique<GxDatabase>();
        gx::LoadDatabaseTables(*m_Database);
    }
    void TearDown() override {
        // Archives are closed before the guard goes, the reverse of SetUp's order.
        gx::CloseAllPackFiles();
        m_Dir.reset();
    }

    // The image set at `path`, read from the game (textures are not loaded).
    const GxNcCrammedImageSet* ImageSet(const std::u16string& path) {
        // A cached entry is returned as it is, so a path that failed before gives null again
        // without another read.
        auto found = m_Sets.find(path);
        if (found != m_Sets.end())
            return found->second.get();
        GxBinBuffer bytes;
        auto set = std::make_unique<GxNcCrammedImageSet>();
        // A failed read or a failed parse both drop the set; the null is stored as well, so each
        // broken path is tried only once per test.
        if (!gx::LoadFile(bytes, path, false, true) || !set->ReadFromBuffer(bytes))
            set.reset();
        // operator[] adds the entry, and the returned pointer stays valid while m_Sets owns the
        // set.
        return (m_Sets[path] = std::move(set)).get();
    }
    // Whether the set holds the origin image `picture`; a failure names both.
    ::testing::AssertionResult SetHolds(const std::u16string& setPath,
                                        const std::u16string& picture) {
        // A null set and a set lacking the picture fail with different messages, each naming the
        // set path.
        const GxNcCrammedImageSet* set = ImageSet(setPath);
        if (!set)
            return ::testing::AssertionFailure() << U8(setPath) << " does not load";
        if (!set->FindOriginImage(picture))
            return ::testing::AssertionFailure() << U8(setPath) << " has no " << U8(picture);
        return ::testing::AssertionSuccess();
    }
    // The voice file the scenario plays for `name`: the first character row from 1 on whose
    // voice folder holds it.
    std::u16string FindVoice(const std::u16string& name) const {
        // Only rows 1 to 79 are tried, and rows whose voice folder is empty or the '*' marker are
        // skipped. The folder and the name are joined with no separator added, and Resolve then
        // tries the sound extensions.
        for (int id = 1; id < 80; ++id) {
            const std::u16string& folder = m_Database->avgChar.GetRow(id)->VoicePath;
            if (folder.empty() || folder == u"*")
                continue;
            const std::u16string found = Resolve(folder + name, kSoundExtensions);
            if (!found.empty())
                return found;
        }
        return {};
    }
    const DBAvgCharRow* Character(const std::string& name) const {
        // Linear search over ids 0 to GetMaxID inclusive; the first row with a matching name wins,
        // and rows with an empty name never match, so an empty or unknown name gives nullptr.
        for (int id = 0; id <= m_Database->avgChar.GetMaxID(); ++id)
            if (const DBAvgCharRow* row = m_Database->avgChar.GetRow(id);
                !row->CharName.empty() && row->CharName == U16(name))
                return row;
        return nullptr;
    }
    const DBUIModuleRow* Module(const std::u16string& name) const {
        // The same first-match search as Character, over the UI modules by module name.
        for (int id = 0; id <= m_Database->uiModule.GetMaxID(); ++id)
            if (const DBUIModuleRow* row = m_Database->uiModule.GetRow(id);
                !row->ModuleName.empty() && row->ModuleName == name)
                return row;
        return nullptr;
    }
    const DBUILayoutRow* Layout(const std::u16string& task) const {
        // The same first-match search, over the layout rows by task name.
        for (int id = 0; id <= m_Database->uiLayout.GetMaxID(); ++id)
            if (const DBUILayoutRow* row = m_Database->uiLayout.GetRow(id);
                !row->TaskName.empty() && row->TaskName == task)
                return row;
        return nullptr;
    }
    // The scenario's commands, with the layer shorthand (#mio(...), #mio.color(...)) turned
    // into the sp command it calls, the layer name first.
    std::vector<ScriptCall> Calls() const {
        // The scripts are scanned again on every call, so each caller gets a fresh, rewritten
        // list.
        std::vector<ScriptCall> calls = gxtest::ScanScriptCalls(*s_Source / "scripts");
        for (ScriptCall& call : calls) {
            // A command such as mio.color splits at its first dot into the word mio and the rest
            // .color; with no dot, substr keeps the whole command as the word.
            const size_t dot = call.command.find('.');
            const std::string word = call.command.substr(0, dot);
            // Commands whose word names no character, such as bg or sp.lcg itself, pass through
            // unchanged.
            if (!Character(word))
                continue;
            // mio.color becomes sp.color, and a bare mio becomes sp.lcg; the character's name is
            // then inserted as a literal first argument, so every argument of a rewritten call
            // moves up one place.
            call.command = dot == std::string::npos ? "sp.lcg" : "sp" + call.command.substr(dot);
            call.args.insert(call.args.begin(), {word, true});
        }
        return calls;
    }

    static fs::path* s_Game;
    static fs::path* s_Source;
    std::unique_ptr<gxtest::ScopedCurrentDir> m_Dir;
    std::unique_ptr<GxDatabase> m_Database;
    std::map<std::u16string, std::unique_ptr<GxNcCrammedImageSet>> m_Sets;
};
// Out-of-class definitions of the suite's static paths, null until SetUpTestSuite runs.
fs::path* DemoContent::s_Game = nullptr;
fs::path* DemoContent::s_Source = nullptr;

// argument i of a call when it is present (not Null, not empty), else empty.
std::string Present(const ScriptCall& call, size_t i) {
    // An index past the end and the literal text NULL both count as absent; an empty argument is
    // returned as it is, which callers testing empty() also take as absent.
    if (i >= call.args.size() || call.args[i].text == "NULL")
        return {};
    return call.args[i].text;
}

TEST_F(DemoContent, EveryTableRowLoadsWithoutALoggedError) {
    // Only log lines written after the capture starts are collected, so the fresh load below is
    // what is checked, not the one SetUp made.
    gxtest::LogCapture log;
    auto loaded = std::make_unique<GxDatabase>();
    GxDatabase& again = *loaded;
    gx::LoadDatabaseTables(again);
    std::string logged;
    for (const std::u16string& line : log.lines)
        logged += U8(line);
    EXPECT_TRUE(log.lines.empty()) << logged;
    const struct {
        const char* name;
        const GxDBBase& table;
    } filled[] = {{"db_avgchar", again.avgChar},   {"db_bgmmode", again.bgmMode},
                  {"db_cgmode", again.cgMode},     {"db_rpmode", again.rpMode},
                  {"db_uimodule", again.uiModule}, {"db_uilayout", again.uiLayout}};
    // Each of the six tables must hold a row with an id above 0.
    for (const auto& table : filled)
        EXPECT_GT(table.table.GetMaxID(), 0) << table.name << " holds no row";
}

TEST_F(DemoContent, EveryLayoutRowFindsItsModuleAndEveryModuleItsPictures) {
    // Layout rows with no module name are skipped; any other must find its module by name.
    for (int id = 0; id <= m_Database->uiLayout.GetMaxID(); ++id) {
        const DBUILayoutRow& row = *m_Database->uiLayout.GetRow(id);
        if (!row.ModuleName.empty()) {
            EXPECT_NE(Module(row.ModuleName), nullptr)
                << "layout row " << id << " names the missing module " << U8(row.ModuleName);
        }
    }
    for (int id = 0; id <= m_Database->uiModule.GetMaxID(); ++id) {
        const DBUIModuleRow& row = *m_Database->uiModule.GetRow(id);
        if (row.ModuleName.empty() || row.ImageName.empty())
            continue;
        // The set path used by the image-set types: the module's set name under uigis/ with the
        // .gis extension.
        const std::u16string set = u"uigis/" + row.ImageSetName + u".gis";
        const std::u16string& base = row.ImageName;
        SCOPED_TRACE("module " + U8(row.ModuleName));
        // Each UI type needs its own pictures: single files, one set picture, the button pictures
        // with _off (and _back or _on) suffixes, or a head, body and foot; types not listed are
        // not checked.
        switch (row.UIType) {
            case 8:  // picture panels and windows: a picture file
            case 9:
            case 10:
            case 11:
            case 50:
            case 51:
                // For these types ImageSetName is joined straight onto ImageName as a loose file
                // path with .png, not read as a set.
                EXPECT_TRUE(gx::FileExists(row.ImageSetName + base + u".png"))
                    << U8(row.ImageSetName + base) << ".png is missing";
                break;
            case 15:  // panels of an image set
            case 16:
            case 17:
            case 45:
                EXPECT_TRUE(SetHolds(set, base + u".png"));
                break;
            case 18:  // the button family: the normal picture is required
            case 19:
            case 20:
            case 21:
                EXPECT_TRUE(SetHolds(set, base + u"_off.png"));
                break;
            case 30:
            case 31:
                EXPECT_TRUE(SetHolds(set, base + u"_off.png"));
                EXPECT_TRUE(SetHolds(set, base + u"_back.png"));
                break;
            case 41:
                EXPECT_TRUE(SetHolds(set, base + u"_on.png"));
                break;
            case 40:
                for (const char16_t* part : {u"_head.png", u"_body.png", u"_foot.png"})
                    EXPECT_TRUE(SetHolds(set, base + part));
                break;
            default:
                break;
        }
    }
}

TEST_F(DemoContent, ScenarioScreenAndTitleHaveTheWidgetsTheirSequencesLookUp) {
    const struct {
        const char16_t* task;
        const char16_t* parent;
    } widgets[] = {
        {u"$MESWIN:SeqAvgMain", u"$UI:SeqAvgMain"}, {u"$NAMEWIN:SeqAvgMain", u"$UI:SeqAvgMain"},
        {u"btn_save", u"$MESWIN:SeqAvgMain"},       {u"btn_load", u"$MESWIN:SeqAvgMain"},
        {u"btn_qsave", u"$MESWIN:SeqAvgMain"},      {u"btn_qload", u"$MESWIN:SeqAvgMain"},
        {u"btn_rend", u"$MESWIN:SeqAvgMain"},       {u"btn_log", u"$MESWIN:SeqAvgMain"},
        {u"btn_hide", u"$MESWIN:SeqAvgMain"},       {u"btn_auto", u"$MESWIN:SeqAvgMain"},
        {u"btn_skip", u"$MESWIN:SeqAvgMain"},       {u"btn_voice", u"$MESWIN:SeqAvgMain"},
        {u"btn_config", u"$MESWIN:SeqAvgMain"},     {u"icon_wait", u"$MESWIN:SeqAvgMain"},
        {u"btn_select0", u"$SELECT:SeqAvgMain"},    {u"btn_title_start", u"$UI:SeqTitle"},
        {u"btn_title_load", u"$UI:SeqTitle"},       {u"btn_title_config", u"$UI:SeqTitle"},
        {u"btn_title_extra", u"$UI:SeqTitle"},      {u"btn_title_exit", u"$UI:SeqTitle"},
    };
    for (const auto& widget : widgets) {
        const DBUILayoutRow* row = Layout(widget.task);
        // An assertion, since the row is dereferenced on the next line.
        ASSERT_NE(row, nullptr) << U8(widget.task) << " has no layout row";
        EXPECT_EQ(U8(row->ParentName), U8(widget.parent)) << U8(widget.task);
    }
    // The windows are reset from these modules; the toggles must be toggle buttons.
    for (const char16_t* module : {u"tip_msgwindow", u"tip_namewindow"})
        EXPECT_NE(Module(module), nullptr) << U8(module);
    // The message window's module must be of type 9, and the auto and skip buttons' modules of
    // type 19.
    EXPECT_EQ(Module(Layout(u"$MESWIN:SeqAvgMain")->ModuleName)->UIType, 9);
    for (const char16_t* toggle : {u"btn_auto", u"btn_skip"})
        EXPECT_EQ(Module(Layout(toggle)->ModuleName)->UIType, 19) << U8(toggle);
}

TEST_F(DemoContent, ExtrasAndConfigurationNameWhatTheGameHolds) {
    const std::vector<std::string> labels = gxtest::ScanGlobalLabels(*s_Source / "scripts");
    // Labels from the scanner are UTF-8, so the table's UTF-16 label is converted before
    // comparing.
    const auto isLabel = [&](const std::u16string& label) {
        return std::find(labels.begin(), labels.end(), U8(label)) != labels.end();
    };
    int pictures = 0;
    // Gallery rows start at id 1, and a row whose first file cell is empty is skipped whole.
    for (int id = 1; id <= m_Database->cgMode.GetMaxID(); ++id) {
        const DBCGModeRow& row = *m_Database->cgMode.GetRow(id);
        if (row.FileName[0].empty())
            continue;
        EXPECT_TRUE(SetHolds(u"uigis/th_cgmode.gis", row.Thumbnail)) << "gallery row " << id;
        for (const std::u16string& cell : row.FileName) {
            if (cell.empty())
                continue;
            // Each cell is split into three parts at '|', and only the first part, the picture
            // name, is resolved under cg/ev/.
            const std::u16string name = gx::SplitExactly(cell, u'|', 3)[0];
            EXPECT_FALSE(Resolve(u"cg/ev/" + name, kPictureExtensions).empty()) << U8(cell);
            ++pictures;
        }
    }
    // At least one gallery picture must have been checked, so an empty table cannot pass.
    EXPECT_GT(pictures, 0);
    for (int id = 1; id <= m_Database->rpMode.GetMaxID(); ++id) {
        const DBRPModeRow& row = *m_Database->rpMode.GetRow(id);
        // Replay rows with no label are skipped; any other needs its thumbnail and a script that
        // defines the label.
        if (row.Label.empty())
            continue;
        EXPECT_TRUE(SetHolds(u"uigis/th_rpmode.gis", row.Thumbnail)) << "replay row " << id;
        EXPECT_TRUE(isLabel(row.Label)) << "no script defines *" << U8(row.Label);
    }
    for (int id = 1; id <= m_Database->bgmMode.GetMaxID(); ++id) {
        const DBBGMModeRow& row = *m_Database->bgmMode.GetRow(id);
        EXPECT_TRUE(gx::FileExists(u"bgms/" + row.FileName)) << "music row " << id;
    }
    // Every character has a normal stand; a row without voices is a layer for effects, which
    // shows nothing but its animation project, or for a prop, which the story shows frames of
    // an image set on.
    std::set<std::string> propLayers;
    // After the rewrite in Calls, argument 0 of an sp.lis call is the layer name, so this collects
    // the layers that show frames of an image set.
    for (const ScriptCall& call : Calls())
        if (call.command == "sp.lis")
            propLayers.insert(Present(call, 0));
    for (int id = 1; id <= m_Database->avgChar.GetMaxID(); ++id) {
        const DBAvgCharRow& row = *m_Database->avgChar.GetRow(id);
        // A row with no voice passes if it is a prop layer or if its animation project resolves
        // under gnc/; rows with a voice need a normal stand.
        if (row.VoicePath.empty() || row.VoicePath == u"*") {
            EXPECT_TRUE(propLayers.count(U8(row.CharName)) ||
                        !Resolve(u"gnc/" + row.NCProjFileName, {u"", u".gnc"}).empty())
                << U8(row.CharName) << " has no animation project and shows no image set";
            continue;
        }
        EXPECT_FALSE(Resolve(row.StandPath + u"normal", kPictureExtensions).empty())
            << U8(row.CharName) << " has no normal stand";
    }

    GxINIFile config;
    ASSERT_TRUE(config.Load(u"system/sysconf.ini", false));
    for (const char16_t* key :
         {u"BGM_NAME_TITLE", u"BGM_NAME_CGMODE", u"BGM_NAME_RPMODE", u"BGM_NAME_EXTRA"}) {
        // An empty default makes a missing key fail just like a key whose music file is absent.
        const std::u16string music = config.GetString(key, u"");
        EXPECT_TRUE(!music.empty() && gx::FileExists(u"bgms/" + music)) << U8(key);
    }
    EXPECT_TRUE(isLabel(config.GetString(u"LABEL_NAME_EXTRA", u"")));
    EXPECT_TRUE(isLabel(u"MAIN"));
    // The title's background and the scene's default background.
    EXPECT_TRUE(gx::FileExists(u"cg/ui/bg_title.png"));
    EXPECT_TRUE(gx::FileExists(u"cg/bg/黒.png"));
}

TEST_F(DemoContent, EveryPictureSoundAndMovieTheScriptsNameResolves) {
    struct Folder {
        const char* command;
        size_t argument;
        const char16_t* folder;
        const std::vector<std::u16string>* extensions;
    };
    // Each entry names a command, which argument holds a file name, the folder the name lives in
    // and the extensions to try; bg and ev appear twice because their argument 2 names a
    // transition picture.
    const Folder folders[] = {
        {"bg", 0, u"cg/bg/", &kPictureExtensions},
        {"bg", 2, u"cg/tr/", &kPictureExtensions},
        {"ev", 0, u"cg/ev/", &kPictureExtensions},
        {"ev", 2, u"cg/tr/", &kPictureExtensions},
        {"msgn", 0, u"cg/name/", &kPictureExtensions},
        {"bgm", 0, u"bgms/", &kSoundExtensions},
        {"bgv", 0, u"sounds/bgvs/", &kSoundExtensions},
        {"se", 0, u"sounds/se/", &kSoundExtensions},
        {"se_0", 0, u"sounds/se/", &kSoundExtensions},
        {"se_1", 0, u"sounds/se/", &kSoundExtensions},
        {"se_2", 0, u"sounds/se/", &kSoundExtensions},
        {"se_3", 0, u"sounds/se/", &kSoundExtensions},
        {"mv", 0, u"movies/", &kMovieExtensions},
    };
    int checked = 0;
    for (const ScriptCall& call : Calls()) {
        SCOPED_TRACE(call.where + " " + call.command);
        for (const Folder& folder : folders) {
            // An absent argument is skipped, so optional names checked here are never required.
            const std::string name = Present(call, folder.argument);
            if (call.command != folder.command || name.empty())
                continue;
            EXPECT_FALSE(Resolve(folder.folder + U16(name), *folder.extensions).empty())
                << U8(folder.folder) << name << " is not in the game";
            ++checked;
        }
        // A stand motion: the character's animation project.
        if (call.command == "sp.lnc" && !Present(call, 2).empty()) {
            const DBAvgCharRow* character = Character(Present(call, 0));
            ASSERT_NE(character, nullptr);
            EXPECT_FALSE(Resolve(u"gnc/" + character->NCProjFileName, {u"", u".gnc"}).empty())
                << "gnc/" << U8(character->NCProjFileName) << " is not in the game";
            ++checked;
        }
        // An image-set frame: the set under gnc/gis/, its pattern (as written or with ".png",
        // the name gisbuild gives) and the frame.
        if (call.command == "sp.lis" && !Present(call, 1).empty()) {
            const std::u16string set = Resolve(u"gnc/gis/" + U16(Present(call, 1)), {u"", u".gis"});
            ASSERT_FALSE(set.empty()) << "gnc/gis/" << Present(call, 1) << " is not in the game";
            const GxNcCrammedImageSet* loaded = ImageSet(set);
            ASSERT_NE(loaded, nullptr) << U8(set) << " does not load";
            const std::u16string pattern = U16(Present(call, 2));
            // The pattern is looked up as written first, then with .png added.
            const GxNcOriginImage* origin = loaded->FindOriginImage(pattern)
                                                ? loaded->FindOriginImage(pattern)
                                                : loaded->FindOriginImage(pattern + u".png");
            ASSERT_NE(origin, nullptr) << U8(set) << " has no " << U8(pattern);
            const std::string frame = Present(call, 3);
            // An absent frame means pattern 0; otherwise the text is read with std::stoi.
            EXPECT_NE(origin->GetPattern(frame.empty() ? 0 : std::stoi(frame)), nullptr)
                << U8(pattern) << " has no frame " << frame;
            ++checked;
        }
        // Stand pictures: the character's stand folder and the picture named by the call or
        // by the lines of its block, and the pictures shown over a stand.
        std::vector<std::string> stands = call.block;
        if (call.command == "sp.lcg" && !Present(call, 1).empty())
            stands = {Present(call, 1)};
        else if (call.command == "sp.sub" && !Present(call, 2).empty())
            stands = {Present(call, 2)};
        else if (call.command != "stand")
            stands.clear();
        if (stands.empty())
            continue;
        // Argument 0 must name a character, since its stand folder is joined to each stand name
        // below.
        const DBAvgCharRow* character = Character(Present(call, 0));
        ASSERT_NE(character, nullptr);
        for (const std::string& stand : stands) {
            EXPECT_FALSE(Resolve(character->StandPath + U16(stand), kPictureExtensions).empty())
                << U8(character->StandPath) << stand << " is not in the game";
            ++checked;
        }
    }
    // At least one name must have been resolved, so a scan that found nothing fails.
    EXPECT_GT(checked, 0);
}

// Texts mark icons as %i(name); each names a picture of the icon set, with or without ".png".
TEST_F(DemoContent, EveryIconTheScriptsShowIsInTheIconSet) {
    // Texts are the scanned text lines plus every literal argument of every command, since
    // messages and choices can carry icons too.
    std::vector<std::pair<std::string, std::string>> texts =
        gxtest::ScanTextLines(*s_Source / "scripts");
    for (const ScriptCall& call : Calls())
        for (const gxtest::ScriptArgument& argument : call.args)
            if (argument.literal)
                texts.emplace_back(call.where, argument.text);
    const GxNcCrammedImageSet* icons = ImageSet(u"uigis/ui_iconpool.gis");
    ASSERT_NE(icons, nullptr);
    bool anyIcon = false;
    for (const auto& [where, text] : texts) {
        // Each search starts one past the last mark, so every %i( in a text is found, including
        // several on one line.
        for (size_t mark = text.find("%i("); mark != std::string::npos;
             mark = text.find("%i(", mark + 1)) {
            const size_t close = text.find(')', mark);
            // A mark with no closing bracket after it is skipped and does not count as an icon.
            if (close == std::string::npos)
                continue;
            anyIcon = true;
            // The name is the text between %i( and the next ). For %i(coin) at mark 0, close is 7
            // and the name is substr(3, 4), which is coin.
            const std::string name = text.substr(mark + 3, close - mark - 3);
            EXPECT_TRUE(icons->FindOriginImage(U16(name)) ||
                        icons->FindOriginImage(U16(name) + u".png"))
                << where << " shows the icon " << name << ", which the set lacks";
        }
    }
    // At least one icon must be found, so a story with no icon marks fails.
    EXPECT_TRUE(anyIcon) << "the story shows no icon";
}

TEST_F(DemoContent, EveryVoicedLineHasItsVoiceFileAndEveryVoiceIsSpoken) {
    std::set<std::string> spoken;
    for (const ScriptCall& call : Calls()) {
        // vo and vo_N name the voice in argument 0 and text in argument 1; every other command
        // names none.
        const bool voice = call.command == "vo" || call.command.rfind("vo_", 0) == 0;
        const std::string name = voice                    ? Present(call, 0)
                                 : call.command == "text" ? Present(call, 1)
                                                          : std::string();
        if (name.empty())
            continue;
        const std::u16string file = FindVoice(U16(name));
        EXPECT_FALSE(file.empty()) << call.where << ": no voice file for " << name;
        spoken.insert(U8(file));
    }
    // Every line of the voice list is a file some line of the story plays.
    std::ifstream list(*s_Source / "voices.tsv");
    int listed = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // The list's first tab-separated field is turned into voices/<name>.ogg, which matches a
        // FindVoice result only when that voice was found in the voices/ folder as an .ogg file.
        const std::string file = "voices/" + line.substr(0, line.find('\t')) + ".ogg";
        EXPECT_TRUE(spoken.count(file)) << file << " is listed but no line plays it";
        ++listed;
    }
    // Together with the check above, the equal counts mean every voice played is listed, with no
    // line listed twice.
    EXPECT_EQ(static_cast<size_t>(listed), spoken.size());
}

// A text line is split at its first 「 or （ into the speaker's name and the message, so a
// bracket in narration would make a name of the words before it: narration that quotes is
// written with #msg. Every name before a bracket is one of the story's speakers.
TEST_F(DemoContent, EveryTextLineWithABracketNamesASpeaker) {
    // The only names allowed before a bracket; ？？？ stands for a speaker not yet named.
    const std::set<std::string> speakers = {"ミオ", "レン", "ミオとレン", "？？？"};
    int spoken = 0;
    for (const auto& [where, line] : gxtest::ScanTextLines(*s_Source / "scripts")) {
        // The earlier of the two brackets wins; std::min keeps npos only when both are absent.
        // Offsets are bytes of the UTF-8 line, so substr cuts cleanly before the bracket.
        const size_t bracket = std::min(line.find("「"), line.find("（"));
        if (bracket == std::string::npos)
            continue;
        EXPECT_TRUE(speakers.count(line.substr(0, bracket)))
            << where << ": \"" << line.substr(0, bracket) << "\" would show as the speaker";
        ++spoken;
    }
    // At least one spoken line must be checked, so a scan that found no lines fails.
    EXPECT_GT(spoken, 0);
}

// The demo is the showcase of the scenario commands: each is used at least once.
TEST_F(DemoContent, TheStoryUsesEveryScenarioCommand) {
    // Every scenario command, in its sp spelling where a character's name can stand in for the sp
    // prefix.
    const char* const commands[] = {
        "bg",        "ev",           "bg.color",    "ev.color",   "bg.act_move", "ev.act_move",
        "sp.lcg",    "sp.lnc",       "stand",       "sp.color",   "sp.alpha",    "sp.blend",
        "sp.shake",  "sp.shake_end", "fin",         "fout",       "flash",       "shake",
        "shake.end", "mv",           "mv.autostop", "bg.wa",      "ev.wa",       "flash.wa",
        "mv.wa",     "bgm.wa",       "bgv.wa",      "se.wa",      "vo.wa",       "wa.layer",
        "wa.click",  "sp.wa",        "wa.time",     "dlg",        "msg",         "msgn",
        "msg.show",  "msg.hide",     "msg.clear",   "text",       "sel",         "sel.go",
        "sel.gosub", "sel.visible",  "sel.enable",  "sel.cancel", "sel.hash",    "bgm",
        "bgv",       "se",           "se_0",        "se_1",       "se_2",        "se_3",
        "vo",        "vo_0",         "vo_1",        "vo_2",       "vo_3",        "rp.set",
        "rp.unset",  "rp.setall",    "rp.unsetall", "rp.end",     "cg.set",      "cg.setgroup",
        "cg.setall", "cg.unsetall",  "sp.sub",      "sp.lis"};
    std::set<std::string> used;
    // The used set holds commands after the rewrite in Calls, so a use written with a character's
    // name counts as the sp command it becomes.
    for (const ScriptCall& call : Calls())
        used.insert(call.command);
    for (const char* command : commands)
        EXPECT_TRUE(used.count(command)) << "the story never uses #" << command;
}

}  // namespace
