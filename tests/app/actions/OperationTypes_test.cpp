/*
 * Checks that the tables describing operations and part types agree with each other and with the
 * menus that offer them. Many tests loop over the enum members, so a new member is checked without
 * a change here, while others hold counts, ordinals, captions and orders that have to be kept in
 * step by hand. The menu tests first turn a nested menu into a flat list, with Flatten for part
 * types and CollectOffered for operations, and then compare that list. There is no shared fixture,
 * so no test depends on another having run.
 */
#include "app/actions/OperationTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>

namespace morvane::app::actions {

// GoogleTest finds PrintTo through the namespace of the printed type, so this stands outside the
// unnamed namespace. Failures then show member names instead of numbers.
template <rtl::NamedEnum E> void PrintTo(const E& value, std::ostream* os) {
    *os << rtl::EnumToName(value);
}

namespace {

using enum TOperationType;
using enum TOperationPartType;
using enum TFrameType;
using rtl::EnumMembers;
using rtl::EnumToName;

// The operations whose right side is the shared part type optSaveToVariable. The number of its
// uses is compared with the size of this list, so a new operation of this kind has to be added
// here as well.
constexpr TOperationType kSaveToVariableOps[] = {
    otSaveToVariableText,        otSaveToVariableLineText,       otSaveToVariableLines,
    otSaveToVariableVariable,    otSaveToVariableConstant,       otSaveToVariableFileInfo,
    otSaveToVariableFileContent, otSaveToVariableCurrentDateTime};

// These two members remain in the enum but have no default records and no menu entry, and they map
// to their dictionary successors. The loops below treat them as exceptions.
bool IsLegacyOperation(TOperationType op) {
    return op == otTextMultiReplace || op == otLineTextMultiReplace;
}

bool Contains(const std::vector<TOperationPartType>& list, TOperationPartType value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Name(TOperationPartType pt) {
    return std::string(EnumToName(pt));
}

// The counts notice an added or removed member. The ordinals of late members also notice a change
// in order that keeps the count, such as moving a member from behind otRepeater to a place before
// it.
TEST(OperationCatalogue, HasTheStoredNumberOfMembers) {
    EXPECT_EQ(rtl::EnumCount<TOperationType>(), 48u);
    EXPECT_EQ(rtl::EnumCount<TOperationPartType>(), 220u);
    EXPECT_EQ(rtl::Ord(otRepeater), 45);
    EXPECT_EQ(rtl::Ord(optApplyEvaluationFile), 217);
    EXPECT_EQ(rtl::Ord(optLineTextMultiReplace), 219);
}

// A new action's default records must stand for part types of that very
// operation and side, or the action would open with foreign settings.
TEST(OperationCatalogue, DefaultPartTypesBelongToTheirOperationAndSide) {
    for (TOperationType op : EnumMembers<TOperationType>()) {
        const TOperationTypeInfo& info = OperationTypeInfo(op);
        // Without default part types the checks below cannot hold, so the loop goes on once both
        // sides are known to be empty.
        if (op == otUnknown || IsLegacyOperation(op)) {
            EXPECT_EQ(info.DefaultLeft, optUnKnown) << EnumToName(op);
            EXPECT_EQ(info.DefaultRight, optUnKnown) << EnumToName(op);
            continue;
        }
        // Fatal, because the lines after it look up the table entry of this default.
        ASSERT_NE(info.DefaultLeft, optUnKnown) << EnumToName(op);
        EXPECT_TRUE(Contains(PartTypesOfSide(op, tftLeft), info.DefaultLeft)) << EnumToName(op);
        EXPECT_EQ(PartTypeInfo(info.DefaultLeft).Side, tftLeft) << EnumToName(op);
        EXPECT_NE(PartTypeInfo(info.DefaultLeft).RecordClass, TSerDataClass::sdcNone);
        // An operation without a default on the right must offer nothing there, and one that has a
        // default must list it among the part types of that side.
        if (info.DefaultRight == optUnKnown) {
            EXPECT_TRUE(PartTypesOfSide(op, tftRight).empty()) << EnumToName(op);
        } else {
            EXPECT_TRUE(Contains(PartTypesOfSide(op, tftRight), info.DefaultRight))
                << EnumToName(op);
            EXPECT_EQ(PartTypeInfo(info.DefaultRight).Side, tftRight) << EnumToName(op);
            EXPECT_NE(PartTypeInfo(info.DefaultRight).RecordClass, TSerDataClass::sdcNone);
        }
    }
}

// Every part type with a record is reachable on exactly the side of the
// operation the table names, and nowhere else.
TEST(OperationCatalogue, EveryPartTypeFitsExactlyOneOperationSide) {
    // Collects for each part type the places where it is offered, written as operation and side.
    // For optReplaceText that is one entry, "otTextReplace/tftLeft".
    std::map<TOperationPartType, std::vector<std::string>> uses;
    for (TOperationType op : EnumMembers<TOperationType>())
        for (TFrameType side : {tftLeft, tftRight})
            for (TOperationPartType pt : PartTypesOfSide(op, side))
                uses[pt].push_back(std::string(EnumToName(op)) + "/" +
                                   std::string(EnumToName(side)));

    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        const TPartTypeInfo& info = PartTypeInfo(pt);
        if (info.RecordClass == TSerDataClass::sdcNone) {
            // Indexing the map adds an empty list for a part type that was never seen, so an
            // unused one gives an empty list here and not an error.
            EXPECT_TRUE(uses[pt].empty()) << Name(pt);
            continue;
        }
        // The one part type shared by several operations, while its table entry can name just one.
        // A use count equal to the list's size, together with presence in each of the listed
        // operations, leaves no room for a use elsewhere.
        if (pt == optSaveToVariable) {
            EXPECT_EQ(uses[pt].size(), std::size(kSaveToVariableOps));
            for (TOperationType op : kSaveToVariableOps)
                EXPECT_TRUE(Contains(PartTypesOfSide(op, tftRight), pt)) << EnumToName(op);
            continue;
        }
        // Fatal, since the next check reads element 0, which does not exist in an empty list.
        ASSERT_EQ(uses[pt].size(), 1u) << Name(pt);
        EXPECT_EQ(uses[pt][0], std::string(EnumToName(info.Operation)) + "/" +
                                   std::string(EnumToName(info.Side)))
            << Name(pt);
    }
}

// Part-type names carry their verb and scope (optInsertLineText... belongs to
// otLineTextInsert); the table's operation column must agree with them.
TEST(OperationCatalogue, PartTypeNamesAgreeWithTheirOperation) {
    // Group 1 is the scope and group 2 the verb. regex_match needs the whole name to fit, so
    // otTextMultiReplace does not count as a Replace operation and is skipped.
    const std::regex editOp("ot(Text|LineText|Lines)(Replace|Insert|Move|Swap|Remove|Extract|"
                            "ChangeCase|Indent)");
    const std::regex saveOp("otSaveToVariable(Text|LineText|Lines)");
    int checked = 0;
    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        // Must be a named string: the match results point into it, and regex_match does not accept
        // a temporary.
        const std::string opName(EnumToName(PartTypeInfo(pt).Operation));
        // Cuts off the prefix "opt", so that the name begins with its verb.
        const std::string name = Name(pt).substr(3);
        std::smatch m;
        std::string scope, verb;
        if (std::regex_match(opName, m, editOp)) {
            scope = m[1];
            // The part types of the ChangeCase operations begin with Change alone.
            verb = m[2] == "ChangeCase" ? "Change" : std::string(m[2]);
        } else if (std::regex_match(opName, m, saveOp)) {
            scope = m[1];
            verb = "Save";
        } else {
            continue;
        }
        ++checked;
        // rfind with start 0 can match only at the beginning of the name, so this tests for a
        // prefix.
        EXPECT_EQ(name.rfind(verb, 0), 0u) << Name(pt) << " in " << opName;
        const bool lineText = name.find("LineText") != std::string::npos;
        const bool lines = name.find("Lines") != std::string::npos;
        // Both scopes are tested in both directions, so a name of the Text scope may contain
        // neither word. optReplaceTextLineBreaks passes, because LineBreaks is neither LineText
        // nor Lines.
        EXPECT_EQ(lineText, scope == "LineText") << Name(pt) << " in " << opName;
        EXPECT_EQ(lines, scope == "Lines") << Name(pt) << " in " << opName;
    }
    // Keeps the test from passing without checking much, for example after a renaming that the
    // patterns no longer match.
    EXPECT_GT(checked, 150);
}

// Menu captions say what the record holds.
TEST(OperationCatalogue, MenuEntriesAgreeWithRecordClasses) {
    // The order matters, because the first text found decides. "vor/hinter einen Text" also
    // contains "einen Text", so it must come first; otherwise sdcTextOcsData would be expected
    // where sdcTextPartWordData is right.
    const std::pair<std::u16string_view, TSerDataClass> cases[] = {
        {u"wie ", TSerDataClass::sdcIndentData},
        {u"definiert durch Position", TSerDataClass::sdcRelCharPosData},
        {u"definiert durch Suchbegriff", TSerDataClass::sdcTextPartWordData},
        {u"definiert durch Zeichentyp", TSerDataClass::sdcTextPartTypeData},
        {u"(... Zeilennummern)", TSerDataClass::sdcRelCharPosData},
        {u"(... Suchbegriff)", TSerDataClass::sdcAreaFilterData},
        {u"Zeile Nr. X", TSerDataClass::sdcSimplePosData},
        {u"Filter", TSerDataClass::sdcLineFilterData},
        {u"gefilterte", TSerDataClass::sdcLineFilterData},
        {u"Nummerierung", TSerDataClass::sdcSequenceData},
        {u"aus Variable", TSerDataClass::sdcVariableData},
        {u"den gesamten Text", TSerDataClass::sdcSerData},
        {u"alle Zeilen", TSerDataClass::sdcSerData},
        {u"vor/hinter einen Text", TSerDataClass::sdcTextPartWordData},
        {u"vor/hinter einem Text", TSerDataClass::sdcTextPartWordData},
        {u"vor/hinter jedem der Zeichen", TSerDataClass::sdcTextPartWordData},
        {u"vor/hinter einen Zeichentyp", TSerDataClass::sdcTextPartTypeData},
        {u"vor/hinter einem Zeichentyp", TSerDataClass::sdcTextPartTypeData},
        {u"einen Text", TSerDataClass::sdcTextOcsData},
        {u"einem Text", TSerDataClass::sdcTextOcsData},
        {u"einen Zeichentyp", TSerDataClass::sdcTextTypeData},
        {u"einem Zeichentyp", TSerDataClass::sdcTextTypeData},
    };
    int checked = 0;
    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        const TPartTypeInfo& info = PartTypeInfo(pt);
        // Sub-menu and entry are searched as one text, since the telling words can stand in
        // either. An empty sub-menu just leaves a leading space, which does not disturb the
        // search.
        const std::u16string caption =
            std::u16string(info.SubMenu) + u" " + std::u16string(info.MenuEntry);
        for (const auto& [text, recordClass] : cases) {
            if (caption.find(text) == std::u16string::npos)
                continue;
            ++checked;
            EXPECT_EQ(info.RecordClass, recordClass) << Name(pt);
            // Stops at the first hit; a more general text further down could expect another record
            // class.
            break;
        }
    }
    // Captions that contain none of the texts are passed over, so this lower limit shows that the
    // list still covers a large part of the table.
    EXPECT_GT(checked, 150);
}

TEST(OperationCatalogue, PartTypesWithoutRecordAreUnknownAndLegacyOnly) {
    std::vector<TOperationPartType> withoutRecord;
    for (TOperationPartType pt : EnumMembers<TOperationPartType>())
        if (PartTypeInfo(pt).RecordClass == TSerDataClass::sdcNone)
            withoutRecord.push_back(pt);
    // The comparison includes the order, which is that of the enum members.
    EXPECT_EQ(withoutRecord, (std::vector{optUnKnown, optMultiReplace, optLineTextMultiReplace}));
}

// The record class must match what the engines expect of the group and file
// actions.
TEST(OperationCatalogue, GroupAndFileActionsUseTheirRecords) {
    // The class is looked up through the default left part type, and the empty default on the
    // right confirms that these actions have one record.
    const std::pair<TOperationType, TSerDataClass> cases[] = {
        {otLineFilter, TSerDataClass::sdcLineFilterData},
        {otTextFilter, TSerDataClass::sdcTextFilterData},
        {otVariableFilter, TSerDataClass::sdcTextFilterData},
        {otAreaLimiter, TSerDataClass::sdcAreaFilterData},
        {otVariableLimiter, TSerDataClass::sdcVariableData},
        {otRepeater, TSerDataClass::sdcRepetitionData},
        {otChangeEncoding, TSerDataClass::sdcEncodingData},
        {otChangeLineBreaks, TSerDataClass::sdcLineBreakData},
        {otApplyEvaluationFile, TSerDataClass::sdcEvaluationFileData},
    };
    for (const auto& [op, recordClass] : cases) {
        EXPECT_EQ(PartTypeInfo(OperationTypeInfo(op).DefaultLeft).RecordClass, recordClass)
            << EnumToName(op);
        EXPECT_EQ(OperationTypeInfo(op).DefaultRight, optUnKnown) << EnumToName(op);
    }
}

TEST(OperationCatalogue, ActionKindsAndEditingTypesAgree) {
    for (TOperationType op : EnumMembers<TOperationType>()) {
        const TOperationTypeInfo& info = OperationTypeInfo(op);
        EXPECT_EQ(GetEditingType(op), info.EditingType);
        // A group is whatever is neither a plain action nor a file action, so a new kind of action
        // would count as a group here until it is excluded.
        const bool group = info.ActionType != TTextActionType::tatAction &&
                           info.ActionType != TTextActionType::tatFileAction;
        // Groups hand their text to their children and have no editing type;
        // file actions change the output file.
        if (group) {
            EXPECT_EQ(info.EditingType, TEditingType::editUnknown) << EnumToName(op);
        }
        if (info.ActionType == TTextActionType::tatFileAction) {
            EXPECT_EQ(info.EditingType, TEditingType::editFile) << EnumToName(op);
        }
        if (info.ActionType == TTextActionType::tatAction &&
            info.EditingType == TEditingType::editUnknown) {
            // A plain action without an editing type is accepted for the unknown and the two
            // legacy operations alone.
            EXPECT_TRUE(op == otUnknown || IsLegacyOperation(op)) << EnumToName(op);
        }
    }
    EXPECT_EQ(GetEditingType(otApplyEvaluationFile), TEditingType::editFile);
    // Shows that the rule for file actions holds in one direction only: a plain action may also
    // have the editing type editFile.
    EXPECT_EQ(OperationTypeInfo(otApplyEvaluationFile).ActionType, TTextActionType::tatAction);
    EXPECT_EQ(GetEditingType(otSaveToVariableLineText), TEditingType::editTextOfLines);
    EXPECT_EQ(GetEditingType(otSaveToVariableLines), TEditingType::editLines);
}

TEST(OperationCatalogue, CaptionsAreExactGermanTexts) {
    // The escapes keep the expected umlauts independent of the encoding in which the source is
    // read.
    EXPECT_EQ(OperationTypeInfo(otTextChangeCase).Caption, u"Schreibweise \u00e4ndern");
    EXPECT_EQ(OperationTypeInfo(otLineTextMultiReplaceDictionary).Caption,
              u"Mehrfach-Ersetzen [W\u00f6rterbuch]");
    EXPECT_EQ(OperationTypeInfo(otChangeLineBreaks).Caption,
              u"Zeilenumbruchskodierung \u00e4ndern");
    EXPECT_EQ(OperationTypeInfo(otTextInsert).Caption, u"Einf\u00fcgen");
    EXPECT_EQ(OperationTypeInfo(otAreaLimiter).Caption, u"Bereich bearbeiten");
    EXPECT_TRUE(OperationTypeInfo(otUnknown).Caption.empty());
    EXPECT_EQ(PartTypeInfo(optIndentLinesLikeRelativeLine).MenuEntry,
              u"wie X Zeilen dar\u00fcber/darunter");
    EXPECT_EQ(PartTypeInfo(optReplaceLineTextWithSequenceRandom).MenuEntry, u"zuf\u00e4llig");
}

TEST(OperationCatalogue, LegacyValuesReadAsTheirSuccessors) {
    EXPECT_EQ(MapLegacyOperationType(otTextMultiReplace), otTextMultiReplaceDictionary);
    EXPECT_EQ(MapLegacyOperationType(otLineTextMultiReplace), otLineTextMultiReplaceDictionary);
    EXPECT_EQ(MapLegacyPartType(optMultiReplace), optTextMultiReplaceDictionary);
    EXPECT_EQ(MapLegacyPartType(optLineTextMultiReplace), optLineTextMultiReplaceDictionary);
    // Fixes the numbers of the two successors as well, so a shift of the enum is noticed even if
    // the names still match.
    EXPECT_EQ(rtl::Ord(MapLegacyOperationType(otTextMultiReplace)), 8);
    EXPECT_EQ(rtl::Ord(MapLegacyOperationType(otLineTextMultiReplace)), 19);
    // Current values come back unchanged, so the mapping can be applied to a value without asking
    // first whether it is a legacy one.
    for (TOperationType op : EnumMembers<TOperationType>()) {
        if (!IsLegacyOperation(op)) {
            EXPECT_EQ(MapLegacyOperationType(op), op) << EnumToName(op);
        }
    }
    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        if (pt != optMultiReplace && pt != optLineTextMultiReplace) {
            EXPECT_EQ(MapLegacyPartType(pt), pt) << Name(pt);
        }
    }
}

TEST(OperationCatalogue, PartTypeNamesReadWithoutRegardToCase) {
    EXPECT_EQ(PartTypeFromName("optReplaceText"), optReplaceText);
    EXPECT_EQ(PartTypeFromName("OPTREPLACETEXT"), optReplaceText);
    // Reading a name does not replace a legacy value; that is the separate step of
    // MapLegacyPartType.
    EXPECT_EQ(PartTypeFromName("optMultiReplace"), optMultiReplace);
    // A name must match in full: one missing letter gives optUnKnown, as does the empty name
    // below.
    EXPECT_EQ(PartTypeFromName("optReplaceTex"), optUnKnown);
    EXPECT_EQ(PartTypeFromName(""), optUnKnown);
}

// -- part-type menus ---------------------------------------------------------

struct TFlatEntry {
    std::u16string Path; // "sub › entry" or "entry"; "" for a separator
    TOperationPartType Value;
    // Lets whole lists be compared at once, so captions, values and order are checked together.
    bool operator==(const TFlatEntry&) const = default;
};

// Turns a menu into its choosable entries in display order and checks its shape on the way, so
// each test that uses it also tests the nesting.
std::vector<TFlatEntry> Flatten(const TPartTypeMenu& menu) {
    std::vector<TFlatEntry> out;
    for (const auto& entry : menu) {
        if (entry.IsSubMenu()) {
            EXPECT_EQ(entry.Value, optUnKnown) << "a sub-menu entry carries optUnKnown";
            for (const auto& sub : entry.SubMenu) {
                // An entry found deeper than this would be reported here but not followed, since
                // the function goes down one level.
                EXPECT_FALSE(sub.IsSubMenu()) << "menus nest one level only";
                out.push_back(
                    {std::u16string(entry.Caption) + u" \u203a " + std::u16string(sub.Caption),
                     sub.Value});
            }
        } else {
            out.push_back({std::u16string(entry.Caption), entry.Value});
        }
    }
    return out;
}

TEST(PartTypeMenu, ReplaceLeftListsEntriesInDisplayOrder) {
    const std::vector<TFlatEntry> expected{
        {u"einen Text", optReplaceText},
        {u"einen Zeichentyp", optReplaceTextType},
        {u"einen Bereich \u203a definiert durch Position", optReplaceTextPartByPos},
        {u"einen Bereich \u203a definiert durch Suchbegriff", optReplaceTextPartByText},
        {u"einen Bereich \u203a definiert durch Zeichentyp", optReplaceTextPartByType},
        {u"den gesamten Text", optReplaceTextWholeText},
        {u"Zeilenumbr\u00fcche", optReplaceTextLineBreaks},
    };
    // A missing, extra or moved entry fails as surely as a wrong caption, because the two lists
    // are compared as a whole.
    EXPECT_EQ(Flatten(PartTypeMenu(otTextReplace, tftLeft)), expected);
}

TEST(PartTypeMenu, LineTextInsertRightHasNumberingSubMenu) {
    // Both ranges and numbering are sub-menus here, and each of their entries repeats the caption
    // of its sub-menu in the path.
    const std::vector<TFlatEntry> expected{
        {u"einen Text", optInsertLineText},
        {u"einen Zeichentyp", optInsertLineTextCharType},
        {u"einen Bereich \u203a definiert durch Position", optInsertLineTextPartByPos},
        {u"einen Bereich \u203a definiert durch Suchbegriff", optInsertLineTextPartByText},
        {u"einen Bereich \u203a definiert durch Zeichentyp", optInsertLineTextPartByType},
        {u"Nummerierung \u203a fortlaufend", optInsertLineTextSequenceOrdered},
        {u"Nummerierung \u203a zuf\u00e4llig", optInsertLineTextSequenceRandom},
        {u"Text aus einer Liste", optInsertLineTextList},
        {u"Text aus Variable", optInsertLineTextFromVariable},
    };
    EXPECT_EQ(Flatten(PartTypeMenu(otLineTextInsert, tftRight)), expected);
}

TEST(PartTypeMenu, SwapWithSideUsesDativeSubMenu) {
    const auto menu = PartTypeMenu(otTextSwap, tftRight);
    const auto sub =
        std::find_if(menu.begin(), menu.end(), [](const auto& e) { return e.IsSubMenu(); });
    // Fatal, because the iterator is dereferenced below.
    ASSERT_NE(sub, menu.end());
    // The replace menu says "einen Bereich"; after "with" the swap needs the other case, so the
    // caption cannot be shared between them.
    EXPECT_EQ(sub->Caption, u"einem Bereich");
    EXPECT_EQ(sub->SubMenu.size(), 3u);
}

TEST(PartTypeMenu, MenusOnlyOfferPartTypesOfTheirSide) {
    for (TOperationType op : EnumMembers<TOperationType>())
        for (TFrameType side : {tftLeft, tftRight}) {
            // Made anew for each operation and side, as the same caption may well appear in
            // different menus.
            std::set<std::u16string> paths;
            for (const TFlatEntry& entry : Flatten(PartTypeMenu(op, side))) {
                const TPartTypeInfo& info = PartTypeInfo(entry.Value);
                EXPECT_EQ(info.Operation, op) << Name(entry.Value);
                EXPECT_EQ(info.Side, side) << Name(entry.Value);
                EXPECT_NE(info.RecordClass, TSerDataClass::sdcNone) << Name(entry.Value);
                // A separator flattens to an empty path, so this also says that part-type menus
                // have none.
                EXPECT_FALSE(entry.Path.empty()) << Name(entry.Value);
                // insert reports false in second if the path is already in the set, which means
                // two entries could not be told apart.
                EXPECT_TRUE(paths.insert(entry.Path).second)
                    << "two entries with one caption: " << Name(entry.Value);
            }
        }
    // A menu belongs to one side; asking for both gives an empty one and not a combination of the
    // two.
    EXPECT_TRUE(PartTypeMenu(otTextReplace, tftBoth).empty());
}

// An empty menu does not mean that the side has no part type: these sides hold exactly one, so
// there is nothing to choose. otTextRemove shows the other situation, a right side with no part
// type at all.
TEST(PartTypeMenu, SidesWithoutMenuHoldOnlyTheirDefault) {
    const std::pair<TOperationType, TOperationPartType> fixedLeft[] = {
        {otSaveToVariableVariable, optSaveVariable},
        {otSaveToVariableConstant, optSaveConstant},
        {otSaveToVariableCurrentDateTime, optSaveCurrentDateTime},
        {otTextMultiReplaceSequence, optTextMultiReplaceSequence},
        {otLineTextCsvReplace, optLineTextCsv},
        {otTextAdjustLbPos, optTextAdjustLbPosBeforeAfter},
        {otRepeater, optRepeater},
    };
    for (const auto& [op, pt] : fixedLeft) {
        EXPECT_TRUE(PartTypeMenu(op, tftLeft).empty()) << EnumToName(op);
        EXPECT_EQ(PartTypesOfSide(op, tftLeft), std::vector{pt}) << EnumToName(op);
    }
    for (TOperationType op : kSaveToVariableOps) {
        EXPECT_TRUE(PartTypeMenu(op, tftRight).empty()) << EnumToName(op);
        EXPECT_EQ(PartTypesOfSide(op, tftRight), std::vector{optSaveToVariable});
    }
    EXPECT_TRUE(PartTypesOfSide(otTextRemove, tftRight).empty());
}

// -- add-action menu ---------------------------------------------------------

void CollectOffered(const TOperationMenu& menu, std::vector<TOperationType>& out) {
    for (const auto& entry : menu) {
        if (entry.IsSubMenu())
            CollectOffered(entry.SubMenu, out);
        else if (!entry.IsSeparator())
            out.push_back(entry.Value);
    }
}

TEST(AddActionMenu, OffersEveryCurrentOperationOnce) {
    std::vector<TOperationType> offered;
    CollectOffered(AddActionMenu(), offered);
    std::map<TOperationType, int> count;
    // The index operator starts a new entry at 0, both here and for the operations that were not
    // offered, which the loop below expects to be 0.
    for (TOperationType op : offered)
        ++count[op];
    for (TOperationType op : EnumMembers<TOperationType>()) {
        // Four of the 48 members are hidden, so 44 must be offered, each exactly once.
        // otTextAdjustLbPos is a current operation, not a legacy one, yet it has no entry.
        const bool hidden = op == otUnknown || op == otTextAdjustLbPos || IsLegacyOperation(op);
        EXPECT_EQ(count[op], hidden ? 0 : 1) << EnumToName(op);
    }
}

TEST(AddActionMenu, GroupsInDisplayOrder) {
    const TOperationMenu& menu = AddActionMenu();
    std::vector<std::u16string> captions;
    for (const auto& entry : menu)
        captions.push_back(std::u16string(entry.Caption));
    // The empty caption in seventh place is the separator, which is confirmed by its index below.
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"Text bearbeiten", u"Zeilentext bearbeiten",
                                                     u"Zeilen bearbeiten", u"In Variable speichern",
                                                     u"Aktionsgruppen", u"Kodierung \u00e4ndern",
                                                     u"", u"Weitere"}));
    EXPECT_TRUE(menu[6].IsSeparator());

    std::vector<TOperationType> lines;
    // The index is the position in the caption list above; a new group before it means adjusting
    // the indexes in this test.
    CollectOffered(menu[2].SubMenu, lines);
    EXPECT_EQ(lines, (std::vector{otLinesReplace, otLinesInsert, otLinesMove, otLinesSwap,
                                  otLinesIndent, otLinesRemove, otLinesExtract}));

    const auto& groups = menu[4].SubMenu;
    // Fatal, because the entries are read by index up to 7. The eight entries are six operations
    // or sub-menus and two separators, at 3 and 6.
    ASSERT_EQ(groups.size(), 8u);
    EXPECT_TRUE(groups[3].IsSeparator());
    EXPECT_TRUE(groups[6].IsSeparator());
    EXPECT_EQ(groups[7].Value, otRepeater);

    // The last entry of the first group is a sub-menu with the same caption as the last top-level
    // entry, and it holds the multiple replacements.
    const auto& more = menu[0].SubMenu.back();
    EXPECT_EQ(more.Caption, u"Weitere");
    std::vector<TOperationType> moreOps;
    CollectOffered(more.SubMenu, moreOps);
    EXPECT_EQ(moreOps, (std::vector{otTextMultiReplaceDictionary, otTextMultiReplaceSequence,
                                    otTextCsvReplace}));
}

TEST(AddActionMenu, ItemsShowTheOperationCaption) {
    // The lambda calls itself for sub-menus, so it needs a declared type and a capture by
    // reference; with auto it could not name itself.
    std::function<void(const TOperationMenu&)> check = [&](const TOperationMenu& menu) {
        for (const auto& entry : menu) {
            if (entry.IsSubMenu()) {
                check(entry.SubMenu);
            } else if (!entry.IsSeparator()) {
                EXPECT_FALSE(entry.Caption.empty());
                // The caption is compared with the operation table, so a text changed in one place
                // alone is noticed.
                EXPECT_EQ(entry.Caption, OperationTypeInfo(entry.Value).Caption);
            }
        }
    };
    check(AddActionMenu());
}

} // namespace
} // namespace morvane::app::actions
