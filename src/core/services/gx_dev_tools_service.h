#pragma once

// The authors' tools: the debug console and the external script compiler.
class GxDevToolsService {
public:
    virtual ~GxDevToolsService() = default;

    // Installs the debug console as the log listener.
    virtual void StartDebugConsole() = 0;
    // Runs the external script compiler (start-up asks only when AutoCompile is set).
    virtual void CompileScripts() = 0;
};
