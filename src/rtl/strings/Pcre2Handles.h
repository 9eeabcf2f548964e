#pragma once
// Owning handles for the PCRE2 (16-bit) objects. No other code holds a raw
// PCRE2 handle: each is created straight into one of these.

#include <pcre2.h>

#include <memory>

namespace morvane::rtl::strings::pcre2 {

struct TCodeDeleter {
    void operator()(pcre2_code* code) const noexcept { pcre2_code_free(code); }
};
struct TMatchDataDeleter {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};
struct TCompileContextDeleter {
    void operator()(pcre2_compile_context* context) const noexcept {
        pcre2_compile_context_free(context);
    }
};
struct TMatchContextDeleter {
    void operator()(pcre2_match_context* context) const noexcept {
        pcre2_match_context_free(context);
    }
};

/// A compiled pattern.
using TCode = std::unique_ptr<pcre2_code, TCodeDeleter>;
/// The capture offsets of one match attempt.
using TMatchData = std::unique_ptr<pcre2_match_data, TMatchDataDeleter>;
/// Settings used while compiling (newline convention).
using TCompileContext = std::unique_ptr<pcre2_compile_context, TCompileContextDeleter>;
/// Settings used while matching (match, depth and heap limits).
using TMatchContext = std::unique_ptr<pcre2_match_context, TMatchContextDeleter>;

} // namespace morvane::rtl::strings::pcre2
