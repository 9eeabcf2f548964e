// Restructuring the action tree: moves with their enabling rules, deleting
// with the focus that follows, deep copies, drops and checking subtrees.

#include "app/actions/ActionTree.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace morvane::app::actions {
namespace {

using enum TOperationType;
using enum TMoveDirection;
using enum TDropPosition;
using rtl::strings::FromUtf8;
using rtl::strings::ToUtf8;

/// The tree as text: captions, children in brackets, "-" before an
/// unchecked node.
std::string NodeShape(const TSerInfo& ANode) {
    std::string shape = (ANode.FChecked ? "" : "-") + ToUtf8(ANode.FCaption);
    if (ANode.Count() == 0)
        return shape;
    shape += "(";
    for (std::size_t i = 0; i < ANode.Count(); ++i)
        shape += (i ? " " : "") + NodeShape(ANode.Child(i));
    return shape + ")";
}

std::string Shape(const TSerInfoList& AList) {
    std::string shape;
    for (const auto& action : AList.FList)
        shape += (shape.empty() ? "" : " ") + NodeShape(*action);
    return shape;
}

TSerInfo& Add(TSerInfoList& AList, TOperationType AType, const char* ACaption,
              TSerInfo* AParent = nullptr) {
    auto action = TSerInfo::Create(AType);
    action->FCaption = FromUtf8(ACaption);
    if (AParent)
        return AParent->AddChild(std::move(action));
    AList.FList.push_back(std::move(action));
    return *AList.FList.back();
}

/// rep(a b) lf(l) t v(in(x)):
/// rep a repeater with two whole-text actions, lf a line filter with one
/// line-text action, t a whole-text action, v a line filter holding a
/// variable limiter that holds a whole-text action x.
class ActionTree : public ::testing::Test {
protected:
    ActionTree()
        : rep(Add(FList, otRepeater, "rep")), a(Add(FList, otTextReplace, "a", &rep)),
          b(Add(FList, otTextInsert, "b", &rep)), lf(Add(FList, otLineFilter, "lf")),
          l(Add(FList, otLineTextReplace, "l", &lf)), t(Add(FList, otTextReplace, "t")),
          v(Add(FList, otLineFilter, "v")), in(Add(FList, otVariableLimiter, "in", &v)),
          x(Add(FList, otTextReplace, "x", &in)) {}

    TSerInfo& Node(const std::string& ACaption) {
        for (TSerInfo* node : {&rep, &a, &b, &lf, &l, &t, &v, &in, &x})
            if (ToUtf8(node->FCaption) == ACaption)
                return *node;
        throw std::logic_error("no such node");
    }

    TSerInfoList FList;
    TSerInfo& rep;
    TSerInfo& a;
    TSerInfo& b;
    TSerInfo& lf;
    TSerInfo& l;
    TSerInfo& t;
    TSerInfo& v;
    TSerInfo& in;
    TSerInfo& x;
};

TEST_F(ActionTree, MoveCommandsAreEnabledByPositionAndAcceptance) {
    ASSERT_EQ(Shape(FList), "rep(a b) lf(l) t v(in(x))");
    struct TCase {
        const char* Node;
        TMoveDirection Direction;
        bool Enabled;
    };
    const TCase cases[] = {
        // The first child of a group cannot go up, although its group has no
        // previous sibling either way; it can leave the group.
        {"a", mvdUp, false},
        {"a", mvdDown, true},
        {"a", mvdUpLeft, true},
        {"a", mvdDownLeft, true},
        {"b", mvdUp, true},
        {"b", mvdDown, false},
        {"rep", mvdUp, false},
        {"rep", mvdUpLeft, false},
        {"rep", mvdDownLeft, false},
        {"rep", mvdDownRight, false}, // a line filter refuses a repeater
        {"lf", mvdDownRight, false},  // and a plain action takes no children
        // A line filter refuses a whole-text action.
        {"t", mvdUpRight, false},
        {"t", mvdDownRight, false},
        {"t", mvdUp, true},
        {"lf", mvdUpRight, true},
        {"l", mvdUpLeft, true},
        // Leaving the variable limiter would put a whole-text action into the
        // line filter, which never runs it there.
        {"x", mvdUpLeft, false},
        {"x", mvdDownLeft, false},
        {"in", mvdUpLeft, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanMoveNode(FList, &Node(c.Node), c.Direction), c.Enabled)
            << c.Node << " " << rtl::EnumToName(c.Direction);
    EXPECT_FALSE(CanMoveNode(FList, nullptr, mvdDown));
    auto stranger = TSerInfo::Create(otTextReplace);
    EXPECT_FALSE(CanMoveNode(FList, stranger.get(), mvdDown));
}

TEST_F(ActionTree, MovesPlaceTheNodeAndKeepItsSubtree) {
    struct TCase {
        const char* Node;
        TMoveDirection Direction;
        const char* Expected;
    };
    const TCase cases[] = {
        {"b", mvdUp, "rep(b a) lf(l) t v(in(x))"},
        {"a", mvdDown, "rep(b a) lf(l) t v(in(x))"},
        {"a", mvdUpLeft, "a rep(b) lf(l) t v(in(x))"},
        {"a", mvdDownLeft, "rep(b) a lf(l) t v(in(x))"},
        {"lf", mvdUpRight, "rep(a b lf(l)) t v(in(x))"},
        {"t", mvdUp, "rep(a b) t lf(l) v(in(x))"},
        {"v", mvdUp, "rep(a b) lf(l) v(in(x)) t"},
        {"in", mvdDownLeft, "rep(a b) lf(l) t v in(x)"},
    };
    for (const auto& c : cases) {
        TSerInfoList list;
        // A fresh copy of the fixture's tree for every case.
        for (const auto& action : FList.FList)
            list.FList.push_back(action->CopyTree(false));
        TSerInfo* node = nullptr;
        const std::function<void(TSerInfo&)> find = [&](TSerInfo& n) {
            if (ToUtf8(n.FCaption) == c.Node)
                node = &n;
            for (std::size_t i = 0; i < n.Count(); ++i)
                find(n.Child(i));
        };
        for (const auto& action : list.FList)
            find(*action);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(MoveNode(list, node, c.Direction)) << c.Node;
        EXPECT_EQ(Shape(list), c.Expected) << c.Node << " " << rtl::EnumToName(c.Direction);
    }
    // Down-right makes the node the first child of its next sibling.
    ASSERT_TRUE(MoveNode(FList, &lf, mvdUp));
    EXPECT_TRUE(MoveNode(FList, &lf, mvdDownRight));
    EXPECT_EQ(Shape(FList), "rep(lf(l) a b) t v(in(x))");
    ASSERT_TRUE(MoveNode(FList, &lf, mvdUpLeft));
    EXPECT_EQ(Shape(FList), "lf(l) rep(a b) t v(in(x))");
    ASSERT_TRUE(MoveNode(FList, &lf, mvdDown));

    EXPECT_FALSE(MoveNode(FList, &x, mvdUpLeft));
    EXPECT_EQ(Shape(FList), "rep(a b) lf(l) t v(in(x))") << "a refused move changes nothing";
}

TEST_F(ActionTree, DeletingMovesTheFocusToNextPreviousOrParent) {
    EXPECT_EQ(DeleteNode(FList, &a), &b) << "the next sibling first";
    EXPECT_EQ(DeleteNode(FList, &b), &rep) << "deleting the only child focuses the group";
    EXPECT_EQ(Shape(FList), "rep lf(l) t v(in(x))");
    EXPECT_EQ(DeleteNode(FList, &v), &t) << "the last node focuses its previous sibling";
    EXPECT_EQ(DeleteNode(FList, &lf), &t) << "a group goes with its subtree";
    EXPECT_EQ(Shape(FList), "rep t");
    auto stranger = TSerInfo::Create(otTextReplace);
    EXPECT_EQ(DeleteNode(FList, stranger.get()), nullptr);
    EXPECT_EQ(DeleteNode(FList, nullptr), nullptr);
    EXPECT_EQ(Shape(FList), "rep t");
    EXPECT_EQ(DeleteNode(FList, &rep), &t);
    EXPECT_EQ(DeleteNode(FList, &t), nullptr) << "nothing remains";
    EXPECT_TRUE(FList.FList.empty());
}

TEST_F(ActionTree, CopiedGroupIsIndependentAndKeepsCheckStates) {
    // A group two levels down, with an unchecked child and a nested group.
    TSerInfo& inner = Add(FList, otAreaLimiter, "inner", &rep);
    TSerInfo& child = Add(FList, otTextReplace, "c", &inner);
    Add(FList, otRepeater, "deep", &inner);
    Add(FList, otTextRemove, "d", &inner.Child(1));
    child.FChecked = false;
    ASSERT_EQ(Shape(FList), "rep(a b inner(-c deep(d))) lf(l) t v(in(x))");

    TSerInfo& copy = CopyNode(FList, inner);
    EXPECT_EQ(NodeShape(rep), "rep(a b inner(-c deep(d)) inner(-c deep(d)))")
        << "inserted directly after the original";
    EXPECT_EQ(copy.ParentInfo(), &rep);
    EXPECT_EQ(copy.OriginalData(), &copy) << "a copy in the list is its own original";

    // Changing the copy leaves the original alone, records included.
    auto* copiedText = dynamic_cast<TTextOcsData*>(copy.Child(0).FFrameLeft.get());
    ASSERT_NE(copiedText, nullptr);
    EXPECT_NE(copy.Child(0).FFrameLeft, child.FFrameLeft);
    copiedText->Text = u"neu";
    copy.Child(1).Child(0).FCaption = u"e";
    SetCheckedWithSubtree(copy, false);
    EXPECT_EQ(dynamic_cast<TTextOcsData&>(*child.FFrameLeft).Text, u"");
    EXPECT_EQ(NodeShape(inner), "inner(-c deep(d))");
    EXPECT_EQ(NodeShape(copy), "-inner(-c -deep(-e))");
}

TEST_F(ActionTree, CheckingAGroupChecksItsWholeSubtree) {
    a.FChecked = false;
    SetCheckedWithSubtree(v, false);
    EXPECT_EQ(Shape(FList), "rep(-a b) lf(l) t -v(-in(-x))");
    SetCheckedWithSubtree(rep, true);
    SetCheckedWithSubtree(v, true);
    EXPECT_EQ(Shape(FList), "rep(a b) lf(l) t v(in(x))");
}

TEST_F(ActionTree, DropsAreAcceptedWhereTheNewParentTakesTheNode) {
    struct TCase {
        const char* Dragged;
        const char* Target; ///< null: the empty area below the tree
        TDropPosition Position;
        bool Accepted;
    };
    const TCase cases[] = {
        {"rep", "rep", dpOnto, false}, // onto itself
        {"rep", "a", dpBelow, false},  // below itself
        {"v", "x", dpAbove, false},    // deep below itself
        {"t", "lf", dpOnto, false},    // a line filter refuses a whole-text action
        {"t", "l", dpAbove, false},    // ... also between its children
        {"t", "rep", dpOnto, true},    {"t", "a", dpAbove, true},
        {"l", "rep", dpOnto, true},   // any action may go below a repeater
        {"rep", "lf", dpOnto, false}, // a line filter refuses a repeater
        {"in", "lf", dpOnto, true},   // but takes a variable limiter
        {"a", "t", dpOnto, false},    // a plain action takes no children
        {"a", "t", dpBelow, true},     {"x", nullptr, dpOnto, true},
        {"a", "x", dpBelow, true}, // x's parent is a variable limiter
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            CanDropNode(FList, &Node(c.Dragged), c.Target ? &Node(c.Target) : nullptr, c.Position),
            c.Accepted)
            << c.Dragged << " " << (c.Target ? c.Target : "(top level)") << " "
            << rtl::EnumToName(c.Position);
    auto stranger = TSerInfo::Create(otTextReplace);
    EXPECT_FALSE(CanDropNode(FList, stranger.get(), &rep, dpOnto));
    EXPECT_FALSE(CanDropNode(FList, &a, stranger.get(), dpAbove));
}

TEST_F(ActionTree, DropsInsertBeforeAfterOrAsLastChild) {
    EXPECT_TRUE(DropNode(FList, &t, &a, dpAbove));
    EXPECT_EQ(Shape(FList), "rep(t a b) lf(l) v(in(x))");
    EXPECT_TRUE(DropNode(FList, &t, &b, dpBelow));
    EXPECT_EQ(Shape(FList), "rep(a b t) lf(l) v(in(x))");
    EXPECT_TRUE(DropNode(FList, &a, &b, dpBelow)) << "below the next sibling";
    EXPECT_EQ(Shape(FList), "rep(b a t) lf(l) v(in(x))");
    EXPECT_TRUE(DropNode(FList, &b, &a, dpAbove)) << "onto its own place";
    EXPECT_EQ(Shape(FList), "rep(b a t) lf(l) v(in(x))");
    EXPECT_TRUE(DropNode(FList, &rep, &in, dpOnto));
    EXPECT_EQ(Shape(FList), "lf(l) v(in(x rep(b a t)))");
    EXPECT_TRUE(DropNode(FList, &a, nullptr, dpOnto));
    EXPECT_EQ(Shape(FList), "lf(l) v(in(x rep(b t))) a");
    EXPECT_FALSE(DropNode(FList, &a, &lf, dpOnto));
    EXPECT_EQ(Shape(FList), "lf(l) v(in(x rep(b t))) a") << "a refused drop changes nothing";
}

} // namespace
} // namespace morvane::app::actions
