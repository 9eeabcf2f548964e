/*
 * Checks the tree that text actions are arranged in: which type of action may hold which, where an
 * insertion lands, and how nodes keep their parent, order and break points. The same nesting rules
 * run through the first two tests, once as a table of single answers and once as a walk up the
 * parents. The trees are built with TNode::Add, where a parent owns its children while the tests
 * hold plain references to them.
 */
#include "rtl/text/Actions.h"

#include <gtest/gtest.h>

namespace morvane::rtl::text {
namespace {

using enum TTextActionType;
using enum TEditingType;

/// A node type that exposes child management for the tests.
class TNode final : public TTextAction {
public:
    explicit TNode(TTextActionType type) : TTextAction(type) {}
    // Appends by inserting at Count(). The cast holds because the inserted object is a TNode. The
    // returned reference is good only while the child lives, so the root has to outlast its use.
    TNode& Add(TTextActionType type) {
        return static_cast<TNode&>(InsertChild(Count(), std::make_unique<TNode>(type)));
    }
    using TTextAction::ExtractChild;
    using TTextAction::IndexOfChild;
    using TTextAction::InsertChild;
};

TEST(CanInsertAction, FollowsTheNestingRules) {
    struct Case {
        TTextActionType Dest;
        TTextActionType Src;
        TEditingType Editing;
        bool Allowed;
    };
    // Types alone do not settle every pair: a line filter takes a plain action with
    // editTextOfLines, editLines or editVariable, but refuses the same action with editText.
    const Case cases[] = {
        {tatAction, tatAction, editTextOfLines, false},
        {tatFileAction, tatAction, editLines, false},
        {tatLineFilter, tatAction, editTextOfLines, true},
        {tatLineFilter, tatAction, editLines, true},
        {tatLineFilter, tatAction, editVariable, true},
        {tatLineFilter, tatAction, editText, false},
        {tatLineFilter, tatLineFilter, editUnknown, true},
        {tatLineFilter, tatVariableLimiter, editUnknown, true},
        {tatLineFilter, tatAreaLimiter, editUnknown, false},
        {tatLineFilter, tatContentFilter, editUnknown, false},
        {tatLineFilter, tatRepeater, editUnknown, false},
        {tatLineFilter, tatFileAction, editFile, false},
        {tatAreaLimiter, tatAction, editText, true},
        {tatVariableLimiter, tatRepeater, editUnknown, true},
        {tatContentFilter, tatLineFilter, editUnknown, true},
        {tatRepeater, tatFileAction, editFile, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTextAction::CanInsertAction(c.Dest, c.Src, c.Editing), c.Allowed)
            << EnumToName(c.Dest) << " <- " << EnumToName(c.Src) << "/" << EnumToName(c.Editing);
}

TEST(FindInsertTarget, WalksUpToTheFirstNodeThatAccepts) {
    TNode area(tatAreaLimiter);
    TNode& filter = area.Add(tatLineFilter);
    TNode& action = filter.Add(tatAction);

    // A line-text action under the selected plain action goes to the filter.
    EXPECT_EQ(TTextAction::FindInsertTarget(&action, tatAction, editTextOfLines), &filter);
    // A whole-text action is refused by the filter and lands in the area.
    EXPECT_EQ(TTextAction::FindInsertTarget(&action, tatAction, editText), &area);
    // The search begins at the selected node itself, so an area that accepts the action is its own
    // target.
    EXPECT_EQ(TTextAction::FindInsertTarget(&area, tatAction, editText), &area);

    TNode top(tatAction);
    // A refusing node without a parent leaves nowhere to climb, and a null selection has no
    // starting point; both give nullptr.
    EXPECT_EQ(TTextAction::FindInsertTarget(&top, tatAction, editText), nullptr);
    EXPECT_EQ(TTextAction::FindInsertTarget(nullptr, tatAction, editText), nullptr);
}

TEST(TextAction, ChildrenKnowTheirParentAndOrder) {
    TNode root(tatRepeater);
    TNode& first = root.Add(tatAction);
    TNode& second = root.Add(tatAction);
    TNode& front = static_cast<TNode&>(root.InsertChild(0, std::make_unique<TNode>(tatAction)));
    ASSERT_EQ(root.Count(), 3u);
    EXPECT_EQ(&root.Items(0), &front);
    EXPECT_EQ(&root.Items(1), &first);
    EXPECT_EQ(first.Parent(), &root);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(root.IndexOfChild(&second), 2u);
    // A node that is not a child yields Count(), here 3, one past the last valid index.
    EXPECT_EQ(root.IndexOfChild(&root), 3u);

    // The order is front, first, second, so index 1 is first. Extraction hands ownership to the
    // caller and clears the parent; an index out of range gives nullptr.
    auto taken = root.ExtractChild(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken.get(), &first);
    EXPECT_EQ(taken->Parent(), nullptr);
    EXPECT_EQ(root.Count(), 2u);
    EXPECT_EQ(root.ExtractChild(5), nullptr);
    EXPECT_EQ(root.OriginalData(), &root) << "a node that is no copy is its own original";
}

TEST(TextAction, BreakPointsAreSeenFromAbove) {
    TNode root(tatContentFilter);
    TNode& group = root.Add(tatRepeater);
    TNode& leaf = group.Add(tatAction);
    EXPECT_FALSE(root.IsOrHasChildWithBreakPoint());
    leaf.SetIsBreakPoint(true);
    EXPECT_TRUE(root.HasChildWithBreakPoint());
    EXPECT_TRUE(group.HasChildWithBreakPoint());
    // HasChildWithBreakPoint looks below a node at any depth but leaves out the node itself.
    EXPECT_FALSE(leaf.HasChildWithBreakPoint());
    EXPECT_TRUE(leaf.IsOrHasChildWithBreakPoint());
    EXPECT_FALSE(root.IsBreakPoint());
}

} // namespace
} // namespace morvane::rtl::text
