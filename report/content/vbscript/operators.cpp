#include "report/content/vbscript/operators.h"

#include <cmath>
#include <cstdlib>

#include "report/content/vbscript/convert.h"

namespace tabulon::vbscript {

namespace {

// Operand kinds, the rows and columns of the tables.
enum Kind : uint8_t { E, N, B, I, L, D, T, S, X, kKinds };

Kind KindOf(const Value& v) {
    switch (v.Type()) {
        case Sub::Empty:
            return E;
        case Sub::Null:
            return N;
        case Sub::Boolean:
            return B;
        case Sub::Integer:
            return I;
        case Sub::Long:
            return L;
        case Sub::Double:
            return D;
        case Sub::Date:
            return T;
        case Sub::String:
            return S;
        default:
            return X;
    }
}

// What an arithmetic operator does with a pair of kinds.
enum Rule : uint8_t {
    Nul,  // the result is Null
    Mis,  // type mismatch (13)
    Cat,  // the texts joined
    Int,  // Integer arithmetic, widening to Long on overflow
    Lng,  // Long arithmetic, widening to Double on overflow
    Dbl,  // Double arithmetic (texts read as numbers)
    Dat,  // Double arithmetic giving a Date
    Lft,  // the left operand unchanged (the right is Empty)
    Rgt,  // the right operand unchanged (the left is Empty)
};

// "+": both numeric add, both texts join, a text with a number is read as a
// number; Null gives Null; Empty with Empty is Integer 0, Empty with anything
// else gives the other operand unchanged; a Date keeps the sum a Date.
constexpr Rule kAdd[kKinds][kKinds] = {
    //        E    N    B    I    L    D    T    S    X
    /* E */ {Int, Nul, Rgt, Rgt, Rgt, Rgt, Rgt, Rgt, Mis},
    /* N */ {Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul, Mis},
    /* B */ {Lft, Nul, Int, Int, Lng, Dbl, Dat, Dbl, Mis},
    /* I */ {Lft, Nul, Int, Int, Lng, Dbl, Dat, Dbl, Mis},
    /* L */ {Lft, Nul, Lng, Lng, Lng, Dbl, Dat, Dbl, Mis},
    /* D */ {Lft, Nul, Dbl, Dbl, Dbl, Dbl, Dat, Dbl, Mis},
    /* T */ {Lft, Nul, Dat, Dat, Dat, Dat, Dat, Dat, Mis},
    /* S */ {Lft, Nul, Dbl, Dbl, Dbl, Dbl, Dat, Cat, Mis},
    /* X */ {Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis},
};

// "-": Empty counts as Integer 0; texts are read as numbers; a Date minus a
// number is a Date, a Date minus a Date a Double.
constexpr Rule kSub[kKinds][kKinds] = {
    //        E    N    B    I    L    D    T    S    X
    /* E */ {Int, Nul, Int, Int, Lng, Dbl, Dat, Dbl, Mis},
    /* N */ {Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul, Mis},
    /* B */ {Int, Nul, Int, Int, Lng, Dbl, Dat, Dbl, Mis},
    /* I */ {Int, Nul, Int, Int, Lng, Dbl, Dat, Dbl, Mis},
    /* L */ {Lng, Nul, Lng, Lng, Lng, Dbl, Dat, Dbl, Mis},
    /* D */ {Dbl, Nul, Dbl, Dbl, Dbl, Dbl, Dat, Dbl, Mis},
    /* T */ {Dat, Nul, Dat, Dat, Dat, Dat, Dbl, Dat, Mis},
    /* S */ {Dbl, Nul, Dbl, Dbl, Dbl, Dbl, Dat, Dbl, Mis},
    /* X */ {Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis},
};

// "*": Empty counts as Integer 0; texts and dates are read as numbers.
constexpr Rule kMul[kKinds][kKinds] = {
    //        E    N    B    I    L    D    T    S    X
    /* E */ {Int, Nul, Int, Int, Lng, Dbl, Dbl, Dbl, Mis},
    /* N */ {Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul, Mis},
    /* B */ {Int, Nul, Int, Int, Lng, Dbl, Dbl, Dbl, Mis},
    /* I */ {Int, Nul, Int, Int, Lng, Dbl, Dbl, Dbl, Mis},
    /* L */ {Lng, Nul, Lng, Lng, Lng, Dbl, Dbl, Dbl, Mis},
    /* D */ {Dbl, Nul, Dbl, Dbl, Dbl, Dbl, Dbl, Dbl, Mis},
    /* T */ {Dbl, Nul, Dbl, Dbl, Dbl, Dbl, Dbl, Dbl, Mis},
    /* S */ {Dbl, Nul, Dbl, Dbl, Dbl, Dbl, Dbl, Dbl, Mis},
    /* X */ {Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis},
};

// "\", "Mod" and the logical operators on numbers: both operands rounded to
// whole numbers; Integer when both are Empty, Boolean or Integer, else Long.
// "/" and "^" always work in Double.
constexpr Rule kWhole[kKinds][kKinds] = {
    //        E    N    B    I    L    D    T    S    X
    /* E */ {Int, Nul, Int, Int, Lng, Lng, Lng, Lng, Mis},
    /* N */ {Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul, Mis},
    /* B */ {Int, Nul, Int, Int, Lng, Lng, Lng, Lng, Mis},
    /* I */ {Int, Nul, Int, Int, Lng, Lng, Lng, Lng, Mis},
    /* L */ {Lng, Nul, Lng, Lng, Lng, Lng, Lng, Lng, Mis},
    /* D */ {Lng, Nul, Lng, Lng, Lng, Lng, Lng, Lng, Mis},
    /* T */ {Lng, Nul, Lng, Lng, Lng, Lng, Lng, Lng, Mis},
    /* S */ {Lng, Nul, Lng, Lng, Lng, Lng, Lng, Lng, Mis},
    /* X */ {Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis, Mis},
};

// How the comparison operators compare a pair of kinds.
enum Cmp : uint8_t {
    CNul,   // Null
    CMis,   // type mismatch
    CNum,   // as numbers (Empty as 0)
    CTxt,   // as texts (Empty as "")
    CLow,   // the left (a number) is below the right (a text)
    CHigh,  // the left (a text) is above the right (a number)
};
constexpr Cmp kCompare[kKinds][kKinds] = {
    //         E     N     B     I     L     D     T     S     X
    /* E */ {CNum, CNul, CNum, CNum, CNum, CNum, CNum, CTxt, CMis},
    /* N */ {CNul, CNul, CNul, CNul, CNul, CNul, CNul, CNul, CMis},
    /* B */ {CNum, CNul, CNum, CNum, CNum, CNum, CNum, CLow, CMis},
    /* I */ {CNum, CNul, CNum, CNum, CNum, CNum, CNum, CLow, CMis},
    /* L */ {CNum, CNul, CNum, CNum, CNum, CNum, CNum, CLow, CMis},
    /* D */ {CNum, CNul, CNum, CNum, CNum, CNum, CNum, CLow, CMis},
    /* T */ {CNum, CNul, CNum, CNum, CNum, CNum, CNum, CLow, CMis},
    /* S */ {CTxt, CNul, CHigh, CHigh, CHigh, CHigh, CHigh, CTxt, CMis},
    /* X */ {CMis, CMis, CMis, CMis, CMis, CMis, CMis, CMis, CMis},
};

Value IntegerOrWider(int64_t v) {
    if (v >= -32768 && v <= 32767) return Value::Integer(static_cast<int16_t>(v));
    if (v >= INT32_MIN && v <= INT32_MAX) return Value::Long(static_cast<int32_t>(v));
    return Value::Double(static_cast<double>(v));
}

Value LongOrWider(int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return Value::Long(static_cast<int32_t>(v));
    return Value::Double(static_cast<double>(v));
}

Value CheckedDouble(double v) {
    if (!std::isfinite(v)) Fail(6);
    return Value::Double(v);
}

Value CheckedDate(double v) {
    DatePartsOf(v);  // error 6 outside the calendar
    return Value::Date(v);
}

// A whole number for "\", "Mod" and the logical operators: texts "True" and
// "False" count as -1 and 0.
int64_t WholeOf(const Value& v) {
    if (v.IsString()) {
        double d;
        if (!ParseNumberText(v.AsString(), d)) return ToBoolean(v) ? -1 : 0;
    }
    return ToLong(v);
}

Value Arithmetic(Rule rule, BinaryOp op, const Value& a, const Value& b, OpContext& cx) {
    switch (rule) {
        case Nul:
            return Value::Null();
        case Mis:
            Fail(13);
        case Lft:
            return a;
        case Rgt:
            return b;
        case Cat: {
            std::u16string t(a.AsString());
            t += b.AsString();
            return Value::String(cx.budget, t);
        }
        case Int:
        case Lng: {
            const int64_t x = static_cast<int64_t>(a.Number()),
                          y = static_cast<int64_t>(b.Number());
            const int64_t r = op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y;
            return rule == Int ? IntegerOrWider(r) : LongOrWider(r);
        }
        case Dbl:
        case Dat: {
            const double x = ToDouble(a), y = ToDouble(b);
            const double r = op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y;
            return rule == Dat ? CheckedDate(r) : CheckedDouble(r);
        }
    }
    Fail(13);
}

// Null with a known operand in the logical operators.
bool IsAllOnes(const Value& v) {
    if (v.Type() == Sub::Boolean) return v.AsBoolean();
    return WholeOf(v) == -1;
}
bool IsZero(const Value& v) {
    if (v.Type() == Sub::Boolean) return !v.AsBoolean();
    return WholeOf(v) == 0;
}
Value AllOnesLike(const Value& v) {
    if (v.Type() == Sub::Boolean) return Value::Boolean(true);
    return kWhole[KindOf(v)][KindOf(v)] == Int ? Value::Integer(-1) : Value::Long(-1);
}

Value LogicalWithNull(BinaryOp op, const Value& a, const Value& b) {
    const bool aNull = a.IsNull(), bNull = b.IsNull();
    const Value& known = aNull ? b : a;
    if (aNull && bNull) return Value::Null();
    switch (op) {
        case BinaryOp::And:
            return IsZero(known) ? known : Value::Null();
        case BinaryOp::Or:
            return IsAllOnes(known) ? known : Value::Null();
        case BinaryOp::Imp:
            // Null Imp True is True; False Imp Null is True.
            if (aNull) return IsAllOnes(b) ? b : Value::Null();
            return IsZero(a) ? AllOnesLike(a) : Value::Null();
        default:
            return Value::Null();
    }
}

Value Logical(BinaryOp op, const Value& a, const Value& b) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == X || kb == X) Fail(13);
    if (ka == N || kb == N) return LogicalWithNull(op, a, b);
    auto apply = [op](int64_t x, int64_t y) -> int64_t {
        switch (op) {
            case BinaryOp::And:
                return x & y;
            case BinaryOp::Or:
                return x | y;
            case BinaryOp::Xor:
                return x ^ y;
            case BinaryOp::Eqv:
                return ~(x ^ y);
            default:
                return ~x | y;  // Imp
        }
    };
    if (ka == B && kb == B) return Value::Boolean(apply(-a.AsBoolean(), -b.AsBoolean()) != 0);
    const int64_t r = apply(WholeOf(a), WholeOf(b));
    if (kWhole[ka][kb] == Int) return Value::Integer(static_cast<int16_t>(r));
    return Value::Long(static_cast<int32_t>(r));
}

Value WholeDivision(BinaryOp op, const Value& a, const Value& b) {
    const Rule rule = kWhole[KindOf(a)][KindOf(b)];
    if (rule == Nul) return Value::Null();
    if (rule == Mis) Fail(13);
    const int64_t x = WholeOf(a), y = WholeOf(b);
    if (y == 0) Fail(11);
    const int64_t r = op == BinaryOp::IntDiv ? x / y : x % y;
    if (rule == Int) return IntegerOrWider(r);
    if (r > INT32_MAX) Fail(6);
    return Value::Long(static_cast<int32_t>(r));
}

Value Divide(const Value& a, const Value& b) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == X || kb == X) Fail(13);
    if (ka == N || kb == N) return Value::Null();
    const double x = ToDouble(a), y = ToDouble(b);
    if (y == 0) Fail(x == 0 ? 6 : 11);
    return CheckedDouble(x / y);
}

Value Power(const Value& a, const Value& b) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == X || kb == X) Fail(13);
    if (ka == N || kb == N) return Value::Null();
    const double r = std::pow(ToDouble(a), ToDouble(b));
    if (std::isnan(r)) Fail(5);
    return CheckedDouble(r);
}

Value Concatenate(const Value& a, const Value& b, OpContext& cx) {
    if (a.IsNull() && b.IsNull()) return Value::Null();
    if (a.IsString() && b.IsString()) {
        const std::u16string_view x = a.AsString(), y = b.AsString();
        if (x.size() + y.size() > MemoryBudget::kMaxStringLength) Fail(7);
        std::u16string t;
        t.reserve(x.size() + y.size());
        t += x;
        t += y;
        return Value::String(cx.budget, t);
    }
    std::u16string t = a.IsNull() ? std::u16string() : ToText(a, cx.forms);
    t += b.IsNull() ? std::u16string() : ToText(b, cx.forms);
    return Value::String(cx.budget, t);
}

int Order(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }

int CompareLoose(const Value& a, const Value& b, bool textCompare) {
    switch (kCompare[KindOf(a)][KindOf(b)]) {
        case CNul:
            return 2;
        case CMis:
            Fail(13);
        case CLow:
            return -1;
        case CHigh:
            return 1;
        case CTxt:
            return CompareText(a.IsEmpty() ? std::u16string_view() : a.AsString(),
                               b.IsEmpty() ? std::u16string_view() : b.AsString(), textCompare);
        case CNum:
            return Order(a.Number(), b.Number());
    }
    Fail(13);
}

// `v`, no literal, against the literal `lit` of kind `kind`, in the literal's
// type.
int AgainstLiteral(const Value& v, const Value& lit, LiteralKind kind, bool textCompare,
                   const TDateSettings& forms) {
    const Kind k = KindOf(v);
    if (k == E || k == X) return CompareLoose(v, lit, textCompare);
    if (kind == LiteralKind::Number)
        return k == S ? Order(ToDouble(v), lit.Number()) : CompareLoose(v, lit, textCompare);
    if (k == S) return CompareLoose(v, lit, textCompare);
    return CompareText(ToText(v, forms), lit.AsString(), textCompare);
}

}  // namespace

int Compare(const Value& a, const Value& b, bool textCompare, LiteralKind la, LiteralKind lb,
            const TDateSettings& forms) {
    if (la == lb || a.IsNull() || b.IsNull()) return CompareLoose(a, b, textCompare);
    if (la != LiteralKind::None && lb != LiteralKind::None) return Order(ToDouble(a), ToDouble(b));
    if (la == LiteralKind::None) return AgainstLiteral(a, b, lb, textCompare, forms);
    return -AgainstLiteral(b, a, la, textCompare, forms);
}

Value Binary(BinaryOp op, const Value& a, const Value& b, OpContext& cx, LiteralKind la,
             LiteralKind lb) {
    switch (op) {
        case BinaryOp::Add:
            return Arithmetic(kAdd[KindOf(a)][KindOf(b)], op, a, b, cx);
        case BinaryOp::Sub:
            return Arithmetic(kSub[KindOf(a)][KindOf(b)], op, a, b, cx);
        case BinaryOp::Mul:
            return Arithmetic(kMul[KindOf(a)][KindOf(b)], op, a, b, cx);
        case BinaryOp::Div:
            return Divide(a, b);
        case BinaryOp::IntDiv:
        case BinaryOp::Mod:
            return WholeDivision(op, a, b);
        case BinaryOp::Pow:
            return Power(a, b);
        case BinaryOp::Concat:
            return Concatenate(a, b, cx);
        case BinaryOp::Eq:
        case BinaryOp::Ne:
        case BinaryOp::Lt:
        case BinaryOp::Gt:
        case BinaryOp::Le:
        case BinaryOp::Ge: {
            const int c = Compare(a, b, false, la, lb, cx.forms);
            if (c == 2) return Value::Null();
            switch (op) {
                case BinaryOp::Eq:
                    return Value::Boolean(c == 0);
                case BinaryOp::Ne:
                    return Value::Boolean(c != 0);
                case BinaryOp::Lt:
                    return Value::Boolean(c < 0);
                case BinaryOp::Gt:
                    return Value::Boolean(c > 0);
                case BinaryOp::Le:
                    return Value::Boolean(c <= 0);
                default:
                    return Value::Boolean(c >= 0);
            }
        }
        default:
            return Logical(op, a, b);
    }
}

Value Negate(const Value& a) {
    switch (a.Type()) {
        case Sub::Empty:
            return Value::Integer(0);
        case Sub::Null:
            return Value::Null();
        case Sub::Boolean:
        case Sub::Integer:
            return IntegerOrWider(-static_cast<int64_t>(a.Number()));
        case Sub::Long:
            return LongOrWider(-static_cast<int64_t>(a.AsLong()));
        case Sub::Date:
            return CheckedDate(-a.AsDouble());
        case Sub::Double:
        case Sub::String:
            return Value::Double(-ToDouble(a));
        default:
            Fail(13);
    }
}

Value Not(const Value& a) {
    switch (a.Type()) {
        case Sub::Null:
            return Value::Null();
        case Sub::Boolean:
            return Value::Boolean(!a.AsBoolean());
        case Sub::Empty:
            return Value::Integer(-1);
        case Sub::Integer:
            return Value::Integer(static_cast<int16_t>(~a.AsInteger()));
        case Sub::Long:
        case Sub::Double:
        case Sub::Date:
        case Sub::String:
            return Value::Long(static_cast<int32_t>(~WholeOf(a)));
        default:
            Fail(13);
    }
}

}  // namespace tabulon::vbscript
