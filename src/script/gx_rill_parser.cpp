// The recursive-descent parser that turns a statement's tokens into a postfix
// opcode list, one Phase_ function per precedence level.
#include <bit>

#include "script/gx_rill_eval.h"

namespace {

using V = GxRillVariable;

// Every recursion passes through Phase_Term; this bounds the C++ stack that a
// deeply nested expression can use.
constexpr int kMaxNesting = 200;

// Pairs a token type with the opcode that is emitted once both operands have been emitted.
struct OperatorEntry {
    GxU16 token;
    GxS64 opcode;
};

// Appends to the caller's vector and never clears it, so several parses can share one list.
// m_Depth counts the Phase_Term calls that are currently active.
class Parser {
public:
    Parser(GxRill& engine, const GxRillScript& script, std::vector<V>& opcodes)
        : m_Engine(engine), m_Script(script), m_Out(opcodes) {}

    // Parses the loosest level, then requires a terminator such as `;`, `,` or `)`. The terminator
    // is left unconsumed for the caller.
    bool Phase_Expr(GxRillRunPos& pos) {
        if (!Phase_LogicalOp(pos))
            return false;
        switch (Type(pos)) {
            case RILLTOKEN_SCRIPT_END:
            case RILLTOKEN_SEMICOLON:
            case RILLTOKEN_COMMA:
            case RILLTOKEN_BLOCK_END:
            case RILLTOKEN_INDEX_END:
            case RILLTOKEN_PAREN_END:
                return true;
            default:
                return Fail(pos, u"Phase_Expr 式に間違いがあります");
        }
    }

    // Parses a comma list up to `)` or `]`, emits ELEMENTNUM with the slot count, and leaves the
    // closer unconsumed. An empty slot gets PUSH_NULL because Term returns on a terminator without
    // emitting. For example, `(a,,b)` emits a, NULL, b, ELEMENTNUM 3, and `()` emits ELEMENTNUM 0.
    bool Phase_Element(GxRillRunPos& pos) {
        GxS64 count = 0;
        const GxU16 first = Type(pos);
        if (first != RILLTOKEN_PAREN_END && first != RILLTOKEN_INDEX_END) {
            if (first == RILLTOKEN_COMMA)
                Emit(RILLOPC_PUSH_NULL);
            for (;;) {
                if (!Phase_Expr(pos))
                    return false;
                if (Type(pos) != RILLTOKEN_COMMA)
                    break;
                m_Script.NextTokenInLine(pos);
                const GxU16 next = Type(pos);
                if (next == RILLTOKEN_COMMA || next == RILLTOKEN_PAREN_END)
                    Emit(RILLOPC_PUSH_NULL);
                ++count;
            }
            const GxU16 last = Type(pos);
            if (last != RILLTOKEN_PAREN_END && last != RILLTOKEN_INDEX_END) {
                return Fail(pos,
                            u"Phase_Element 式に予期しない記号を見つけました。式が間違っています");
            }
            ++count;
        }
        Emit(RILLOPC_ELEMENTNUM, V::MakeInt(count));
        return true;
    }

    // Consumes the expected token; otherwise it reports an error that names the expected token.
    bool Phase_Skip(GxRillRunPos& pos, GxU16 expected) {
        if (Type(pos) == expected) {
            m_Script.NextTokenInLine(pos);
            return true;
        }
        std::u16string message = u"Phase_Skip 次に来るべき記号 ";
        message += gx::GetRillTokenTypeText(expected);
        message += u" がありません";
        return Fail(pos, message);
    }

    void Emit(GxS64 opcode) { m_Out.push_back(V::MakeOpcode(opcode)); }
    // The operand element is placed directly after its opcode element.
    void Emit(GxS64 opcode, V operand) {
        Emit(opcode);
        m_Out.push_back(std::move(operand));
    }

private:
    GxU16 Type(const GxRillRunPos& pos) const { return m_Script.GetToken(pos).m_Type; }

    // Reports the message followed by the offending token in brackets. It always returns false, so
    // callers can return it directly.
    bool Fail(const GxRillRunPos& pos, std::u16string_view message) {
        m_Engine.Error(m_Script.m_ScriptName, pos.m_Line, u"%s[%s]", message,
                       gx::DescribeToken(m_Script.GetToken(pos)));
        return false;
    }

    // One left-associative two-operand level.
    template <size_t N>
    bool BinaryLevel(GxRillRunPos& pos, const OperatorEntry (&operators)[N],
                     bool (Parser::*next)(GxRillRunPos&)) {
        // The loop makes each level left-associative: `a-b-c` emits a b SUB c SUB. Before the
        // operator is consumed, a term must end just left of it and be able to start just right of
        // it.
        if (!(this->*next)(pos))
            return false;
        for (;;) {
            const GxU16 type = Type(pos);
            const OperatorEntry* found = nullptr;
            // If two entries shared a token, the last one would win; each table lists distinct
            // tokens.
            for (const OperatorEntry& entry : operators) {
                if (entry.token == type)
                    found = &entry;
            }
            if (!found)
                return true;
            if (!Phase_IsTermLeft(pos) || !Phase_IsTermRight(pos))
                return false;
            if (!Phase_Skip(pos, type))
                return false;
            if (!(this->*next)(pos))
                return false;
            Emit(found->opcode);
        }
    }

    // Levels run from loosest to tightest, and each parses its operands with the next tighter
    // level. `&&` and `||` share this one level, so `a && b || c` groups from the left.
    bool Phase_LogicalOp(GxRillRunPos& pos) {
        static constexpr OperatorEntry ops[] = {{RILLTOKEN_AND, RILLOPC_AND},
                                                {RILLTOKEN_OR, RILLOPC_OR}};
        return BinaryLevel(pos, ops, &Parser::Phase_BitOp);
    }
    bool Phase_BitOp(GxRillRunPos& pos) {
        static constexpr OperatorEntry ops[] = {{RILLTOKEN_BITAND, RILLOPC_BITAND},
                                                {RILLTOKEN_BITOR, RILLOPC_BITOR},
                                                {RILLTOKEN_BITXOR, RILLOPC_BITXOR}};
        return BinaryLevel(pos, ops, &Parser::Phase_CompEqNeOp);
    }
    bool Phase_CompEqNeOp(GxRillRunPos& pos) {
        static constexpr OperatorEntry ops[] = {{RILLTOKEN_EQ, RILLOPC_EQ},
                                                {RILLTOKEN_NE, RILLOPC_NE}};
        return BinaryLevel(pos, ops, &Parser::Phase_CompLeGeOp);
    }
    bool Phase_CompLeGeOp(GxRillRunPos& pos) {
        static constexpr OperatorEntry ops[] = {{RILLTOKEN_GT, RILLOPC_GT},
                                                {RILLTOKEN_GE, RILLOPC_GE},
                                                {RILLTOKEN_LT, RILLOPC_LT},
                                                {RILLTOKEN_LE, RILLOPC_LE}};
        return BinaryLevel(pos, ops, &Parser::Phase_BitShiftOp);
    }
    bool Phase_BitShiftOp(GxRillRunPos& pos) {
        static constexpr OperatorEntry ops[] = {{RILLTOKEN_SHL, RILLOPC_SHL},
                                                {RILLTOKEN_SHR, RILLOPC_SHR}};
        return BinaryLevel(pos, ops, &Parser::Phase_AddOp);
    }
    bool Phase_AddOp(GxRillRunPos& pos) {
        static constexpr OperatorEntry ops[] = {{RILLTOKEN_ADD, RILLOPC_ADD},
                                                {RILLTOKEN_SUB, RILLOPC_SUB},
                                                {RILLTOKEN_CONCAT, RILLOPC_CONCAT}};
        return BinaryLevel(pos, ops, &Parser::Phase_MulOp);
    }
    bool Phase_MulOp(GxRillRunPos& pos) {
        static constexpr OperatorEntry ops[] = {{RILLTOKEN_MUL, RILLOPC_MUL},
                                                {RILLTOKEN_DIV, RILLOPC_DIV},
                                                {RILLTOKEN_MOD, RILLOPC_MOD}};
        return BinaryLevel(pos, ops, &Parser::Phase_SingleOp);
    }

    // Returns -1 for any token that is not a unary operator, which sends Phase_SingleOp straight
    // to Term.
    static GxS64 UnaryOpcode(GxU16 type) {
        switch (type) {
            case RILLTOKEN_PLUS:
                return RILLOPC_PLUS;
            case RILLTOKEN_MINUS:
                return RILLOPC_MINUS;
            case RILLTOKEN_BITNOT:
                return RILLOPC_BITNOT;
            case RILLTOKEN_NOT:
                return RILLOPC_NOT;
            default:
                return -1;
        }
    }

    // A unary operator applies to a single term and is emitted after it, so `-a*b` emits a MINUS b
    // MUL. Stacked operators such as `- -a` recurse through Term and count toward the nesting
    // limit.
    bool Phase_SingleOp(GxRillRunPos& pos) {
        const GxU16 type = Type(pos);
        const GxS64 opcode = UnaryOpcode(type);
        if (opcode < 0)
            return Phase_Term(pos);
        if (!Phase_IsTermRight(pos) || !Phase_Skip(pos, type))
            return false;
        if (!Phase_Term(pos))
            return false;
        Emit(opcode);
        return true;
    }

    // Checks the token just before the operator on the same line.
    bool Phase_IsTermLeft(const GxRillRunPos& pos) {
        if (gx::IsRillTermEnd(m_Script.GetToken(pos.m_Line, pos.m_Pos - 1).m_Type))
            return true;
        return Fail(pos, u"Phase_IsTermLeft 左側に項が存在しないか不正な式です");
    }

    // Checks whether the token just after the operator can begin a term.
    bool Phase_IsTermRight(const GxRillRunPos& pos) {
        switch (m_Script.GetToken(pos.m_Line, pos.m_Pos + 1).m_Type) {
            case RILLTOKEN_BUILTIN:
            case RILLTOKEN_WORD:
            case RILLTOKEN_INT:
            case RILLTOKEN_FLOAT:
            case RILLTOKEN_STRING:
            case RILLTOKEN_NULL:
            case RILLTOKEN_VAR:
            case RILLTOKEN_ARRAYVAR:
            case RILLTOKEN_ARRAY:
            case RILLTOKEN_PAREN_BEGIN:
            case RILLTOKEN_PLUS:
            case RILLTOKEN_MINUS:
            case RILLTOKEN_BITNOT:
            case RILLTOKEN_NOT:
            case RILLTOKEN_PREINC:
            case RILLTOKEN_PREDEC:
                return true;
            default:
                return Fail(pos, u"Phase_IsTermRight 右側に項が存在しないか不正な式です");
        }
    }

    // The right side is a full Phase_Expr, so assignment nests to the right. For `x += 2` the list
    // gets PUSH_INT 2, ASSIGN_ADD, ALTER_VAR "x". In array form, the index has already been
    // emitted.
    bool Phase_AssignOp(GxRillRunPos& pos, bool arrayForm, const std::u16string& name) {
        const GxU16 type = Type(pos);
        if (type < RILLTOKEN_ASSIGN || type > RILLTOKEN_ASSIGN_XOR) {
            return Fail(pos, u"Phase_AssignOp 代入式が不正です");
        }
        if (!Phase_IsTermLeft(pos) || !Phase_IsTermRight(pos))
            return false;
        if (!Phase_Skip(pos, type) || !Phase_Expr(pos))
            return false;
        Emit(RILLOPC_ASSIGN + (type - RILLTOKEN_ASSIGN));
        Emit(arrayForm ? RILLOPC_ALTER_VARARY : RILLOPC_ALTER_VAR, V::MakeStr(name));
        return true;
    }

    // What follows a variable or an array element: assignment, postfix or a read.
    bool VariableTail(GxRillRunPos& pos, bool arrayForm, const std::u16string& name) {
        const GxU16 type = Type(pos);
        if (type >= RILLTOKEN_ASSIGN && type <= RILLTOKEN_ASSIGN_XOR) {
            return Phase_AssignOp(pos, arrayForm, name);
        }
        if (type == RILLTOKEN_POSTINC || type == RILLTOKEN_POSTDEC) {
            Emit(type == RILLTOKEN_POSTINC ? RILLOPC_POSTINC : RILLOPC_POSTDEC);
            m_Script.NextTokenInLine(pos);
            Emit(arrayForm ? RILLOPC_ALTER_VARARY : RILLOPC_ALTER_VAR, V::MakeStr(name));
            return true;
        }
        Emit(arrayForm ? RILLOPC_PUSH_VARARY : RILLOPC_PUSH_VAR, V::MakeStr(name));
        return true;
    }

    // Each nesting through parentheses, indices or unary chains passes through here, so 200 levels
    // produce an error rather than an unbounded C++ recursion.
    bool Phase_Term(GxRillRunPos& pos) {
        if (m_Depth >= kMaxNesting)
            return Fail(pos, u"Phase_Term 式の入れ子が深すぎます");
        ++m_Depth;
        bool ok = Term(pos);
        --m_Depth;
        return ok;
    }

    bool Term(GxRillRunPos& pos) {
        const GxRillToken& token = m_Script.GetToken(pos);
        switch (token.m_Type) {
            case RILLTOKEN_INT:
                Emit(RILLOPC_PUSH_INT, V::MakeInt(token.m_Int));
                m_Script.NextTokenInLine(pos);
                return true;
            case RILLTOKEN_FLOAT:
                // A FLOAT token keeps the bits of its double in m_Int, and bit_cast reinterprets
                // them without any numeric conversion.
                Emit(RILLOPC_PUSH_FLT, V::MakeFloat(std::bit_cast<double>(token.m_Int)));
                m_Script.NextTokenInLine(pos);
                return true;
            case RILLTOKEN_STRING:
                Emit(RILLOPC_PUSH_STR, V::MakeStr(token.GetStr()));
                m_Script.NextTokenInLine(pos);
                return true;
            case RILLTOKEN_NULL:
                Emit(RILLOPC_PUSH_NULL);
                m_Script.NextTokenInLine(pos);
                return true;
            // A call without parentheses still gets ELEMENTNUM 0. CALL_BUILTIN carries two
            // operands, the index and then the name. Only a `)` closer is consumed afterwards; a
            // `]` that ended the list is left in place.
            case RILLTOKEN_BUILTIN: {
                const GxS64 index = token.m_Int;
                const std::u16string name = token.GetStr();
                m_Script.NextTokenInLine(pos);
                if (Type(pos) == RILLTOKEN_PAREN_BEGIN) {
                    m_Script.NextTokenInLine(pos);
                    if (!Phase_Element(pos))
                        return false;
                } else {
                    Emit(RILLOPC_ELEMENTNUM, V::MakeInt(0));
                }
                Emit(RILLOPC_CALL_BUILTIN, V::MakeInt(index));
                m_Out.push_back(V::MakeStr(name));
                if (Type(pos) == RILLTOKEN_PAREN_END)
                    m_Script.NextTokenInLine(pos);
                return true;
            }
            case RILLTOKEN_VAR: {
                const std::u16string name = token.GetStr();
                m_Script.NextTokenInLine(pos);
                return VariableTail(pos, false, name);
            }
            // The index is parsed as one term, so a compound index such as `i+1` needs its own
            // parentheses. The index is emitted before the PUSH or ALTER that uses it.
            case RILLTOKEN_ARRAYVAR: {
                const std::u16string name = token.GetStr();
                m_Script.NextTokenInLine(pos);
                if (!Phase_Skip(pos, RILLTOKEN_INDEX_BEGIN) || !Phase_Term(pos) ||
                    !Phase_Skip(pos, RILLTOKEN_INDEX_END)) {
                    return false;
                }
                return VariableTail(pos, true, name);
            }
            // An array literal emits its elements, then ELEMENTNUM, then ARRAYINIT. Phase_Element
            // leaves the `)` in place, so it is skipped here.
            case RILLTOKEN_ARRAY:
                m_Script.NextTokenInLine(pos);
                if (!Phase_Skip(pos, RILLTOKEN_PAREN_BEGIN) || !Phase_Element(pos))
                    return false;
                Emit(RILLOPC_ARRAYINIT);
                return Phase_Skip(pos, RILLTOKEN_PAREN_END);
            // Parentheses emit nothing; grouping shows only in the postfix order.
            case RILLTOKEN_PAREN_BEGIN:
                m_Script.NextTokenInLine(pos);
                return Phase_Expr(pos) && Phase_Skip(pos, RILLTOKEN_PAREN_END);
            // `[` is accepted only directly after an array variable token. Its index is a full
            // expression, followed by ARRAYINDEX.
            case RILLTOKEN_INDEX_BEGIN:
                if (m_Script.GetToken(pos.m_Line, pos.m_Pos - 1).m_Type != RILLTOKEN_ARRAYVAR) {
                    return Fail(pos, u"Phase_Term []演算子の前に配列変数名がありません");
                }
                m_Script.NextTokenInLine(pos);
                if (!Phase_Expr(pos))
                    return false;
                Emit(RILLOPC_ARRAYINDEX);
                return Phase_Skip(pos, RILLTOKEN_INDEX_END);
            case RILLTOKEN_PLUS:
            case RILLTOKEN_MINUS:
            case RILLTOKEN_BITNOT:
            case RILLTOKEN_NOT:
                return Phase_SingleOp(pos);
            // The breakpoint is set on the engine while parsing and adds nothing to the list.
            case RILLTOKEN_BREAKPOINT:
                m_Engine.SetBreakpoint(true);
                m_Script.NextTokenInLine(pos);
                return true;
            // Terminators return success without consuming or emitting, which is what lets empty
            // operands and empty element slots parse as nothing.
            case RILLTOKEN_SCRIPT_END:
            case RILLTOKEN_SEMICOLON:
            case RILLTOKEN_COMMA:
            case RILLTOKEN_BLOCK_END:
            case RILLTOKEN_INDEX_END:
            case RILLTOKEN_PAREN_END:
                return true;
            default:
                return Fail(pos, u"Phase_Term 式として認識できないトークンです");
        }
    }

    GxRill& m_Engine;
    const GxRillScript& m_Script;
    // The caller's vector, borrowed for this parser's lifetime.
    std::vector<V>& m_Out;
    int m_Depth = 0;
};

}  // namespace

// Appends to `opcodes` and leaves `pos` on the expression's terminator.
bool gx::ParseRillExpression(GxRill& engine, const GxRillScript& script, GxRillRunPos& pos,
                             std::vector<GxRillVariable>& opcodes) {
    return Parser(engine, script, opcodes).Phase_Expr(pos);
}

// The layer name becomes the first argument of the call. For `cmd(1,2)` the list gets PUSH_STR
// layer, PUSH_INT 1, PUSH_INT 2, ELEMENTNUM 3, CALL_BUILTIN index, commandName.
bool gx::ParseRillLayerCommand(GxRill& engine, const GxRillScript& script, GxRillRunPos& pos,
                               std::u16string_view layerName, GxS32 builtinIndex,
                               std::u16string_view commandName,
                               std::vector<GxRillVariable>& opcodes) {
    Parser parser(engine, script, opcodes);
    parser.Emit(RILLOPC_PUSH_STR, V::MakeStr(layerName));
    if (!parser.Phase_Skip(pos, RILLTOKEN_WORD) || !parser.Phase_Skip(pos, RILLTOKEN_PAREN_BEGIN) ||
        !parser.Phase_Element(pos)) {
        return false;
    }
    // This is valid because Phase_Element always ends by emitting the count operand, so it is the
    // last element. An argument count of 2 becomes 3 here.
    V& count = opcodes.back();  // the ELEMENTNUM operand; the layer name is one more
    count = V::MakeInt(count.GetRawInt() + 1);
    parser.Emit(RILLOPC_CALL_BUILTIN, V::MakeInt(builtinIndex));
    opcodes.push_back(V::MakeStr(commandName));
    return parser.Phase_Skip(pos, RILLTOKEN_PAREN_END);
}
