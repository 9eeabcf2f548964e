#include "rtl/text/Lines.h"

#include "rtl/text/LineFilter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <limits>
#include <iterator>
#include <optional>
#include <utility>

namespace morvane::rtl::text {

namespace detail {

/// Storage for a block of lines made together (by splitting or copying a
/// text), so that a text of two million lines costs a few hundred
/// allocations instead of millions. Every line of the block keeps the block,
/// and with it the source text its characters are read from, alive.
class TLineChunk {
public:
    struct TSlot {
        alignas(TLine) std::byte Bytes[sizeof(TLine)];
    };

    TLineChunk(std::shared_ptr<const String> ASource, std::size_t ACapacity)
        : FSource(std::move(ASource)), FSlots(std::make_unique_for_overwrite<TSlot[]>(ACapacity)) {}

    void* Slot(std::size_t AIndex) { return FSlots[AIndex].Bytes; }

private:
    std::shared_ptr<const String> FSource;
    std::unique_ptr<TSlot[]> FSlots;
};

/// Makes lines whose texts are views of one shared source text.
class TLineFactory {
public:
    explicit TLineFactory(std::shared_ptr<const String> ASource) : FSource(std::move(ASource)) {}

    /// `AText` must lie inside the source text.
    TLinePtr Make(StringView AText, TLineBreak ALineBreak) {
        if (FUsed == FCapacity) {
            FCapacity = std::min<std::size_t>(FCapacity == 0 ? 8 : FCapacity * 2, 4096);
            FChunk = std::make_shared<TLineChunk>(FSource, FCapacity);
            FUsed = 0;
        }
        TLine* line = std::construct_at(static_cast<TLine*>(FChunk->Slot(FUsed++)), TLine::TKey{});
        TLinePtr result(line);
        line->FChunk = FChunk;
        line->FData = AText.data();
        line->FLength = AText.size();
        line->SetLineBreak(ALineBreak);
        return result;
    }

    /// A line made on its own, owning a copy of its text.
    static TLinePtr MakeSingle(StringView AText, TLineBreak ALineBreak) {
        std::allocator<TLine> allocator;
        TLinePtr result(std::construct_at(allocator.allocate(1), TLine::TKey{}));
        result->SetText(AText);
        result->SetLineBreak(ALineBreak);
        return result;
    }

private:
    std::shared_ptr<const String> FSource;
    std::shared_ptr<TLineChunk> FChunk;
    std::size_t FUsed = 0;
    std::size_t FCapacity = 0;
};

} // namespace detail

namespace {

constexpr Char CR = u'\r';
constexpr Char LF = u'\n';

/// Copies (text and break, no levels) of lines, made as one block over one
/// new buffer holding all their texts.
template <class Range> TLineList CopyTextAndBreak(const Range& ALines) {
    std::size_t total = 0, count = 0;
    for (const TLine* line : ALines)
        if (line) {
            total += line->Text().size();
            ++count;
        }
    String buffer;
    buffer.reserve(total);
    for (const TLine* line : ALines)
        if (line)
            buffer.append(line->Text());
    auto source = std::make_shared<const String>(std::move(buffer));
    detail::TLineFactory factory(source);
    TLineList copies;
    copies.reserve(count);
    std::size_t offset = 0;
    for (const TLine* line : ALines)
        if (line) {
            const std::size_t length = line->Text().size();
            copies.push_back(
                factory.Make(StringView(*source).substr(offset, length), line->LineBreak()));
            offset += length;
        }
    return copies;
}

/// Raw references to the lines of a list, for `CopyTextAndBreak`.
std::vector<const TLine*> References(const TLineList& AList, std::size_t AFirst, std::size_t AEnd) {
    std::vector<const TLine*> refs;
    refs.reserve(AEnd - AFirst);
    for (std::size_t i = AFirst; i < AEnd; ++i)
        refs.push_back(AList[i].get());
    return refs;
}

String Join(const TLine* ALead, const TLineList& AList) {
    std::size_t total = ALead ? ALead->StringLength() : 0;
    for (const auto& line : AList)
        total += line->StringLength();
    String text;
    text.reserve(total);
    if (ALead)
        ALead->AppendTo(text);
    for (const auto& line : AList)
        line->AppendTo(text);
    return text;
}

/// The kind given to a line that lost its break: the first visible line's
/// kind, else the first kind found in the list, else CR LF.
TLineBreak RepairKind(TLineBreak AFirstKind, const TLineList& AList) {
    if (AFirstKind != TLineBreak::lbrNone)
        return AFirstKind;
    for (const auto& line : AList)
        if (line->LineBreak() != TLineBreak::lbrNone)
            return line->LineBreak();
    return TLineBreak::lbrAuto;
}

bool InRange(std::int32_t AIndex, std::int32_t ACount) {
    return AIndex >= 0 && AIndex < ACount;
}

} // namespace

// --- TLineDeleter -----------------------------------------------------------

void TLineDeleter::operator()(TLine* ALine) const noexcept {
    if (ALine->FChunk) {
        // The block must outlive the line that lives in it.
        std::shared_ptr<detail::TLineChunk> chunk = std::move(ALine->FChunk);
        std::destroy_at(ALine);
    } else {
        std::destroy_at(ALine);
        std::allocator<TLine>().deallocate(ALine, 1);
    }
}

// --- TLineList ---------------------------------------------------------------

void TLineList::Assign(const TLineList& AList) {
    TLineList copies;
    copies.reserve(AList.size());
    for (const auto& line : AList)
        copies.push_back(line->Clone());
    *this = std::move(copies);
}

void TLineList::AddFromList(TLineList& AList) {
    if (this == &AList)
        return;
    insert(end(), std::make_move_iterator(AList.begin()), std::make_move_iterator(AList.end()));
    AList.clear();
}

String TLineList::ToString() const {
    return Join(nullptr, *this);
}

TLineArray TLineList::ToArray() const {
    TLineArray refs;
    refs.reserve(size());
    for (const auto& line : *this)
        refs.push_back(line.get());
    return refs;
}

// --- TFilteredLinesList ----------------------------------------------------

TFilteredLinesList::TFilteredLinesList(TFilteredLinesList&& AOther) noexcept
    : FLevels(std::move(AOther.FLevels)), FCount(std::exchange(AOther.FCount, 0)),
      FCapacity(std::exchange(AOther.FCapacity, 0)) {}

TFilteredLinesList& TFilteredLinesList::operator=(TFilteredLinesList&& AOther) noexcept {
    if (this == &AOther)
        return *this;
    // Take the other's levels first: freeing ours may free the other list too.
    std::unique_ptr<TLineList[]> levels = std::move(AOther.FLevels);
    const std::uint32_t count = std::exchange(AOther.FCount, 0);
    const std::uint32_t capacity = std::exchange(AOther.FCapacity, 0);
    FLevels = std::move(levels);
    FCount = count;
    FCapacity = capacity;
    return *this;
}

TFilteredLinesList::~TFilteredLinesList() = default;

TLineList& TFilteredLinesList::emplace_back() {
    if (FCount == FCapacity) {
        const std::uint32_t capacity = FCapacity == 0 ? 1 : FCapacity * 2;
        auto levels = std::make_unique<TLineList[]>(capacity);
        for (std::uint32_t i = 0; i < FCount; ++i)
            levels[i] = std::move(FLevels[i]);
        FLevels = std::move(levels);
        FCapacity = capacity;
    }
    return FLevels[FCount++];
}

void TFilteredLinesList::pop_back() {
    if (FCount == 0)
        return;
    FLevels[--FCount] = TLineList();
    if (FCount == 0) {
        // Most lines spend most of their time without a level.
        FLevels.reset();
        FCapacity = 0;
    }
}

void TFilteredLinesList::clear() {
    while (FCount > 0)
        pop_back();
}

void TFilteredLinesList::resize(std::size_t ACount) {
    while (FCount > ACount)
        pop_back();
    while (FCount < ACount)
        emplace_back();
}

void TFilteredLinesList::Assign(const TFilteredLinesList& AList) {
    if (this == &AList)
        return;
    TFilteredLinesList copy;
    for (const TLineList& level : AList)
        copy.emplace_back().Assign(level);
    *this = std::move(copy);
}

void TFilteredLinesList::AssignEmpty(const TFilteredLinesList& AList) {
    const std::size_t count = AList.size();
    clear();
    resize(count);
}

void TFilteredLinesList::AddFromList(TFilteredLinesList& AList) {
    if (this == &AList || !AList.HasHiddenLines())
        return;
    if (empty())
        emplace_back();
    for (TLineList& level : AList)
        back().AddFromList(level);
}

bool TFilteredLinesList::HasHiddenLines() const {
    return std::any_of(begin(), end(), [](const TLineList& ALevel) { return !ALevel.empty(); });
}

// --- TLine -------------------------------------------------------------------

TLinePtr TLine::Create(StringView AText, TLineBreak ALineBreak) {
    return detail::TLineFactory::MakeSingle(AText, ALineBreak);
}

void TLine::SetText(StringView AText) {
    std::unique_ptr<Char[]> text;
    if (!AText.empty()) {
        text = std::make_unique_for_overwrite<Char[]>(AText.size());
        std::copy(AText.begin(), AText.end(), text.get());
    }
    FOwnText = std::move(text);
    FData = FOwnText.get();
    FLength = AText.size();
}

void TLine::Clear() {
    SetText({});
    SetLineBreak(TLineBreak::lbrAuto);
    FFilteredLines.clear();
}

void TLine::Assign(const TLine& ALine) {
    if (this == &ALine)
        return;
    TFilteredLinesList levels;
    levels.Assign(ALine.FFilteredLines);
    SetText(ALine.Text());
    SetLineBreak(ALine.LineBreak());
    FFilteredLines = std::move(levels);
}

TLinePtr TLine::Clone() const {
    TLinePtr copy = Create(Text(), LineBreak());
    copy->FFilteredLines.Assign(FFilteredLines);
    return copy;
}

void TLine::AssignFilteredListOnly(const TLine& ALine) {
    FFilteredLines.AssignEmpty(ALine.FFilteredLines);
}

String TLine::ToString() const {
    String text;
    text.reserve(StringLength());
    AppendTo(text);
    return text;
}

void TLine::AppendTo(String& ADest) const {
    ADest.append(Text());
    ADest.append(LineBreakChars(LineBreak()));
}

String TLine::GetTextIncludingLbType() const {
    using enum TLineBreak;
    String text(Text());
    switch (LineBreak()) {
    case lbrNone:
        break;
    case lbrAuto:
    case lbr1310:
        text += u"\u00A7\u00A7lbr1310\u00A7\u00A7";
        break;
    case lbr13:
        text += u"\u00A7\u00A7lbr13\u00A7\u00A7";
        break;
    case lbr10:
        text += u"\u00A7\u00A7lbr10\u00A7\u00A7";
        break;
    }
    return text;
}

void TLine::AddFilteredLines(TLine& ADestLine, TLine& ASrcLine) {
    if (&ADestLine == &ASrcLine)
        return;
    ADestLine.FFilteredLines.AddFromList(ASrcLine.FFilteredLines);
}

// --- TLineNumberList -------------------------------------------------------

void TLineNumberList::AssignRange(TRange ARange) {
    clear();
    if (ARange.Stop < ARange.Start)
        return;
    reserve(static_cast<std::size_t>(std::int64_t{ARange.Stop} - ARange.Start + 1));
    for (std::int64_t i = ARange.Start; i <= ARange.Stop; ++i)
        push_back(static_cast<std::int32_t>(i));
}

std::int32_t TLineNumberList::GetLineFromPos(std::int64_t APos) const {
    if (APos < 0)
        return -1;
    std::int64_t end = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        end += (*this)[i];
        if (APos < end)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// --- TLines ------------------------------------------------------------------

TLines::TLines() : FLine(TLine::Create()) {}

TLines::TLines(StringView AText) : TLines() {
    Split(String(AText));
}

TLines::TLines(String&& AText) : TLines() {
    Split(std::move(AText));
}

TLines::TLines(TLines&&) noexcept = default;
TLines& TLines::operator=(TLines&&) noexcept = default;
TLines::~TLines() = default;

void TLines::Split(String&& AText) {
    if (AText.empty())
        return;
    auto source = std::make_shared<const String>(std::move(AText));
    const StringView text = *source;
    detail::TLineFactory factory(source);
    // No pass to count the lines first: the list grows as they are found.
    strings::ForEachLine(text, [&](std::size_t AStart, std::size_t ALength, TLineBreak AKind) {
        FList.push_back(factory.Make(text.substr(AStart, ALength), AKind));
        return true;
    });
}

void TLines::Clear() {
    FList.clear();
    FLine->Clear();
    FLine->SetLineBreak(TLineBreak::lbrNone);
}

String TLines::ToString() const {
    return Join(FLine.get(), FList);
}

void TLines::AddLine(TLinePtr ALine) {
    if (ALine)
        FList.push_back(std::move(ALine));
}

void TLines::SimpleCopyFromList(const TLines& ALines) {
    if (this == &ALines) {
        // A copy of itself: only the levels go.
        for (auto& line : FList)
            line->FilteredLines().clear();
        FLine->FilteredLines().clear();
        return;
    }
    TLineList copies = CopyTextAndBreak(References(ALines.FList, 0, ALines.FList.size()));
    Clear();
    FLine->SetText(ALines.FLine->Text());
    FLine->SetLineBreak(ALines.FLine->LineBreak());
    FList = std::move(copies);
}

void TLines::AddFilter(const TLinePredicate& APasses) {
    FLine->FilteredLines().emplace_back();
    TLine* owner = FLine.get();
    // The passing lines move to the front of the list, which keeps its
    // capacity for the lines that come back when the filter is removed.
    std::size_t kept = 0;
    for (TLinePtr& line : FList) {
        if (APasses(line->Text())) {
            line->FilteredLines().emplace_back();
            owner = line.get();
            if (&FList[kept] != &line)
                FList[kept] = std::move(line);
            ++kept;
        } else {
            owner->FilteredLines().back().push_back(std::move(line));
        }
    }
    FList.resize(kept);
}

void TLines::AddFilter(const TFilterItemList& ALineFilter) {
    AddFilter([&ALineFilter](StringView AText) { return ALineFilter.IsValidLine(AText); });
}

void TLines::RemoveFilter() {
    const TLineBreak firstKind = FList.empty() ? TLineBreak::lbrNone : FList.front()->LineBreak();
    TLineList leadHidden;
    TFilteredLinesList& leadLevels = FLine->FilteredLines();
    if (!leadLevels.empty()) {
        leadHidden = std::move(leadLevels.back());
        leadLevels.pop_back();
    }
    std::size_t total = leadHidden.size() + FList.size();
    for (const auto& line : FList)
        if (!line->FilteredLines().empty())
            total += line->FilteredLines().back().size();

    // Spread the list in place from its end: each visible line followed by
    // the lines of its innermost level, the lead line's lines first.
    std::size_t read = FList.size();
    std::size_t write = total;
    FList.resize(total);
    while (read > 0) {
        TLinePtr line = std::move(FList[--read]);
        TFilteredLinesList& levels = line->FilteredLines();
        if (!levels.empty()) {
            TLineList& hidden = levels.back();
            for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
                FList[--write] = std::move(*it);
            levels.pop_back();
        }
        FList[--write] = std::move(line);
    }
    std::move(leadHidden.begin(), leadHidden.end(), FList.begin());

    // Operations under the filter leave the last visible line without a break
    // when the text ended so; with hidden lines after it, that line needs one
    // again or it would run into the next line.
    std::optional<TLineBreak> repair;
    for (std::size_t i = 0; i + 1 < FList.size(); ++i)
        if (FList[i]->LineBreak() == TLineBreak::lbrNone) {
            if (!repair)
                repair = RepairKind(firstKind, FList);
            FList[i]->SetLineBreak(*repair);
        }
}

void TLines::DeleteFilteredLines() {
    const TLineBreak firstKind = FList.empty() ? TLineBreak::lbrNone : FList.front()->LineBreak();
    std::optional<TLineBreak> repair;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TLine& line = *FList[i];
        if (!line.FilteredLines().empty())
            line.FilteredLines().pop_back();
        if (line.LineBreak() != TLineBreak::lbrNone)
            continue;
        if (i + 1 == FList.size()) {
            line.SetLineBreak(firstKind);
        } else {
            if (!repair)
                repair = RepairKind(firstKind, FList);
            line.SetLineBreak(*repair);
        }
    }
    TFilteredLinesList& leadLevels = FLine->FilteredLines();
    if (!leadLevels.empty())
        leadLevels.pop_back();
}

TLineList TLines::DeleteRange(TRange ARange) {
    if (!InRange(ARange.Start, Count()) || !InRange(ARange.Stop, Count()))
        return {};
    const auto first = FList.begin() + std::min(ARange.Start, ARange.Stop);
    const auto last = FList.begin() + std::max(ARange.Start, ARange.Stop) + 1;
    TLineList removed(std::make_move_iterator(first), std::make_move_iterator(last));
    FList.erase(first, last);
    return removed;
}

TLineArray TLines::GetLineRangeAsArray(TRange ARange) const {
    TLineArray refs;
    if (ARange.Start < 0 || ARange.Stop >= Count() || ARange.Stop < ARange.Start)
        return refs;
    for (std::int32_t i = ARange.Start; i <= ARange.Stop; ++i)
        refs.push_back(FList[static_cast<std::size_t>(i)].get());
    return refs;
}

TLineList TLines::GetLineRangeCopyAsArray(TRange ARange) const {
    if (ARange.Start < 0 || ARange.Stop >= Count() || ARange.Stop < ARange.Start)
        return {};
    return CopyTextAndBreak(References(FList, static_cast<std::size_t>(ARange.Start),
                                       static_cast<std::size_t>(ARange.Stop) + 1));
}

String TLines::GetLineRangeAsStr(TRange ARange) const {
    String text;
    const std::int32_t first = std::max(ARange.Start, 0);
    const std::int32_t last = std::min(ARange.Stop, Count() - 1);
    for (std::int32_t i = first; i <= last; ++i)
        FList[static_cast<std::size_t>(i)]->AppendTo(text);
    return text;
}

TLineList TLines::GetLineArrayCopy(std::span<TLine* const> AArray) {
    return CopyTextAndBreak(AArray);
}

std::int32_t TLines::CountLines(StringView AText, bool /*AIncludeEmptyLb*/) {
    // Every LF ends a line, and every CR that no LF follows.
    const std::size_t n = AText.size();
    const auto endsALine = [&](std::size_t AAt) {
        const Char c = AText[AAt];
        return c == LF || (c == CR && (AAt + 1 == n || AText[AAt + 1] != LF));
    };
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Eight units at a time: in a block without a CR the LFs are counted at
    // once; a block with one is judged unit by unit.
    constexpr std::size_t kWidth = sizeof(__m128i) / sizeof(Char);
    const __m128i cr = _mm_set1_epi16(CR);
    const __m128i lf = _mm_set1_epi16(LF);
    // The LFs are summed lane by lane (a match is -1) and added up before a
    // lane could overflow; a bit count per block would be a library call
    // where the processor's instruction is not assumed.
    __m128i lanes = _mm_setzero_si128();
    std::size_t summed = 0;
    const auto addLanes = [&] {
        alignas(16) std::uint16_t sums[kWidth];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), lanes);
        for (const std::uint16_t sum : sums)
            count += sum;
        lanes = _mm_setzero_si128();
        summed = 0;
    };
    for (; i + kWidth <= n; i += kWidth) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AText.data() + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(block, cr)) == 0) {
            lanes = _mm_sub_epi16(lanes, _mm_cmpeq_epi16(block, lf));
            if (++summed == std::numeric_limits<std::uint16_t>::max())
                addLanes();
            continue;
        }
        for (std::size_t at = i; at < i + kWidth; ++at)
            count += endsALine(at) ? 1 : 0;
    }
    addLanes();
#endif
    for (; i < n; ++i)
        count += endsALine(i) ? 1 : 0;
    if (count > 0 && AText.back() != CR && AText.back() != LF)
        ++count;
    return static_cast<std::int32_t>(std::min<std::size_t>(
        count, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
}

String TLines::GetLimitedLineRange(StringView AText, std::int32_t AMaxLineCount) {
    std::int64_t count = 0;
    std::size_t cut = 0; // end of the last kept line, its break included
    bool more = false;
    strings::ForEachLine(AText, [&](std::size_t AStart, std::size_t ALength, TLineBreak AKind) {
        if (count >= AMaxLineCount) {
            more = true;
            return false;
        }
        ++count;
        cut = AStart + ALength + LineBreakChars(AKind).size();
        return true;
    });
    if (!more)
        return String(AText);
    return String(AText.substr(0, cut));
}

} // namespace morvane::rtl::text
