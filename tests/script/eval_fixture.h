/*
 * Test doubles for evaluating one line of Rill code without a real script runner. RecordingRill
 * keeps warnings and errors as text. FakeWorker answers frame and variable questions from two maps
 * and a value stack. FakeBuiltins stands in for the built-in library. EvalHarness wires these
 * together: it registers the real built-in names plus "args" for the lexer, lexes the given code
 * into the only line of its script, and passes the tokens to gx::Eval_Token with the worker and
 * the built-ins.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rill_builtin_table.h"
#include "rill_lexer.h"
#include "script/gx_rill_eval.h"

namespace gxtest {

// An engine that keeps its diagnostics for inspection.
class RecordingRill : public GxRill {
public:
    // Filled by the overrides below in the order the engine reports; tests read them after an
    // evaluation.
    std::vector<std::u16string> errors;
    std::vector<std::u16string> warnings;

protected:
    void WarningText(std::u16string_view, GxS32, std::u16string_view text) override {
        warnings.emplace_back(text);
    }
    void ErrorText(std::u16string_view, GxS32, std::u16string_view text) override {
        errors.emplace_back(text);
    }
};

// A worker with one frame and one flat table of LOCAL variables.
class FakeWorker : public GxRillEvalWorker {
public:
    GxRillEvalFrame frame;
    const GxRillScript* script = nullptr;
    // std::less<> lets find() take a u16string_view without building a string.
    std::map<std::u16string, GxRillVariable, std::less<>> globals;
    std::map<std::u16string, GxRillVariable, std::less<>> locals;
    std::vector<GxRillVariable> stack;
    GxU64 removed = 0;
    bool running = true;

    // Setting running to false makes the worker report no current frame.
    GxRillEvalFrame* GetTopFrame() override { return running ? &frame : nullptr; }
    const GxRillScript* GetFrameScript(const GxRillEvalFrame&) override { return script; }
    std::u16string GetFrameScriptName(const GxRillEvalFrame&) override { return u"test.txt"; }
    GxS32 GetFrameLine(const GxRillEvalFrame&) override { return 0; }
    std::vector<GxRillVariable>& GetValueStack() override { return stack; }
    // LOCAL names are searched first, so a local shadows a global of the same name. Unknown names
    // give nullptr.
    GxRillVariable* FindVariable(GxRillEvalFrame&, std::u16string_view name) override {
        if (auto it = locals.find(name); it != locals.end())
            return &it->second;
        if (auto it = globals.find(name); it != globals.end())
            return &it->second;
        return nullptr;
    }
    // operator[] returns the existing variable if the name is already present, otherwise a default
    // one.
    GxRillVariable* CreateLocalVariable(GxRillEvalFrame&, std::u16string_view name) override {
        return &locals[std::u16string(name)];
    }
    GxU64 GetRemovedElementCount() const override { return removed; }
};

// Built-ins for tests: strlen (11) and "args" (returns its argument Array);
// "jump" (64) counts as removing the current element.
class FakeBuiltins : public GxRillBuiltinBase {
public:
    std::vector<std::u16string> called;
    // Every call records its name first, including refused ones. Index 11 answers the length of
    // the first argument's string, index 64 only counts a removal, "args" is matched by name, and
    // anything else is refused.
    bool Call(std::u16string_view name, GxS32 index, GxRillVariable& arguments,
              GxRillEvalWorker* worker, GxRillEvalFrame*, GxRillVariable& result) override {
        called.emplace_back(name);
        if (index == 11) {
            // An empty argument list gets one default element so that [0] below is always valid.
            if (arguments.GetArray().empty())
                arguments.GetArray().resize(1);
            result = GxRillVariable::MakeInt(
                static_cast<GxS64>(arguments.GetArray()[0].GetString().size()));
            return true;
        }
        if (index == 64) {
            // The cast relies on the worker passed in being a FakeWorker.
            static_cast<FakeWorker*>(worker)->removed++;
            return true;
        }
        if (name == u"args") {
            result = arguments;
            return true;
        }
        return false;
    }
};

// Lexes one line of code into a one-line script and evaluates it.
struct EvalHarness {
    RecordingRill engine;
    GxRillScript script{&engine};
    FakeWorker worker;
    FakeBuiltins builtins;
    RillNames names;
    // Receives the position where Eval_Token stopped.
    GxRillRunPos end;

    EvalHarness() {
        for (const RillBuiltinName& entry : gx::GetRillBuiltinNames())
            names.builtins.emplace(entry.name, entry.index);
        // Index 5000 only makes the lexer accept "args" as a built-in. FakeBuiltins recognizes it
        // by name, not by this number.
        names.builtins.emplace(u"args", 5000);
        script.m_ScriptName = u"test.txt";
        worker.script = &script;
    }

    bool Load(std::u16string_view code) {
        std::u16string error;
        // Replaces the script with one empty step on each load, so code lexed earlier does not
        // remain.
        script.m_Lines.assign(1, GxRillScriptStep());
        return gx::LexRillCode(code, names, nullptr, script.m_Lines[0].m_Tokens, error);
    }

    // Evaluates `code`; the result is the statement's value (Null on failure).
    GxRillVariable Eval(std::u16string_view code, int flag = 1, bool* ok = nullptr) {
        GxRillVariable result;
        // If lexing fails, Eval_Token is not called. Evaluation starts at GxRillRunPos(0, 0) with
        // the caller's flag.
        bool success = Load(code) && gx::Eval_Token(&engine, &result, &builtins, &worker,
                                                    GxRillRunPos(0, 0), &end, flag);
        if (ok)
            *ok = success;
        // A failed lex or evaluation yields a default GxRillVariable, so callers who need to tell
        // failure apart must pass ok.
        return success ? result : GxRillVariable();
    }
};

}  // namespace gxtest
