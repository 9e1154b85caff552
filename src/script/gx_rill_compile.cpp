/*
 * Runs the external rillc compiler over the game's scripts folder and loads the compiled bytecode
 * into a GxRill engine. CompileScripts resolves the compiler and the install folder and passes
 * them to CompileScriptsWith. LoadCompiledScripts reads the bytecode file and hands it to
 * LoadCompiledScriptsFrom. Both load paths reject empty data before touching the engine.
 */
#include "script/gx_rill_compile.h"

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "content/gx_content_binary_reader.h"
#include "file/gx_file.h"
#include "platform/gx_file_system.h"
#include "platform/gx_folders.h"
#include "platform/gx_process.h"
#include "script/gx_rill.h"

namespace {

// The compiler beside the running executable, else the bare name for a PATH search.
std::string FindCompiler() {
    const std::string folder = gx::GetExecutableFolder();
    // An empty executable folder skips the file check and falls back to the bare name.
    if (!folder.empty() && gx::IsRegularFile(folder + "rillc"))
        return folder + "rillc";
    return "rillc";
}

}  // namespace

int gx::CompileScripts() {
    return CompileScriptsWith(FindCompiler(), gx::Utf16ToUtf8(gx::GetInstallFolder()));
}

int gx::CompileScriptsWith(const std::string& compiler, const std::string& gameFolder) {
    std::string base = gameFolder;
    // Backslashes become slashes and a trailing slash is ensured. For example, "C:\Game" gives
    // "C:/Game/scripts" and "C:/Game/bincode", while an empty folder gives "/scripts".
    for (char& c : base) {
        if (c == '\\')
            c = '/';
    }
    if (base.empty() || base.back() != '/')
        base += '/';
    gx::GxProcessId process = 0;
    if (!gx::StartProcess({gx::Utf8ToUtf16(compiler), gx::Utf8ToUtf16(base + "scripts"),
                           gx::Utf8ToUtf16(base + "bincode"), u"-a", u"-mc"},
                          process)) {
        LogError(u"スクリプトコンパイラの起動に失敗しました\n");
        return 1;
    }
    // This blocks until the compiler exits. A nonzero code is logged and returned, and the
    // compiler's exit code is passed back unchanged.
    const int exitCode = gx::WaitProcess(process);
    if (exitCode != 0)
        LogError(u"コンパイル時にエラーが発生したため古いスクリプトを実行しています\n");
    return exitCode;
}

bool gx::LoadCompiledScriptsFrom(GxRill& engine, const GxBinBuffer& bytes,
                                 GxContentReaderBase& reader) {
    // Returning before SetData leaves both the reader and the engine untouched.
    if (bytes.GetSize() == 0)
        return false;
    reader.SetData(bytes.GetData(), bytes.GetSize());
    return engine.Read(reader);
}

bool gx::LoadCompiledScripts(GxRill& engine) {
    GxBinBuffer bytes;
    // An empty file is rejected here, before a reader is even built.
    if (!LoadFile(bytes, u"bincode/rillcode.rwb", false, true) || bytes.GetSize() == 0)
        return false;
    GxContentBinaryReader reader;
    return LoadCompiledScriptsFrom(engine, bytes, reader);
}
