#pragma once
// The message hub through which the panels of the main window announce
// changes to each other by message number, and the message numbers.

#include "app/jobs/MainLoop.h"
#include "app/jobs/ReceiverList.h"
#include "app/jobs/ShutdownFlag.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace morvane::app::jobs {

using TMsgNumber = std::int32_t;

// Message numbers. Senders and receivers agree on nothing but these.
inline constexpr TMsgNumber msgSettingsLoaded = 2024;     ///< window positions and sizes loaded
inline constexpr TMsgNumber msgLanguageApplied = 2026;    ///< language applied to all controls
inline constexpr TMsgNumber msgActionValueChanged = 2027; ///< a value in an action editor changed
/// The number of actions or the kind of the selected action changed.
inline constexpr TMsgNumber msgActionCountOrKindChanged = 2028;
inline constexpr TMsgNumber msgSelectedActionChanged = 2029;
/// A profile was loaded: the file filter window reloads its filter.
inline constexpr TMsgNumber msgProfileFileFilterLoaded = 2031;
inline constexpr TMsgNumber msgProfileLoaded = 2032;
inline constexpr TMsgNumber msgSourceListChanged = 2033; ///< sent, no receiver
inline constexpr TMsgNumber msgActionListChanged = 2034; ///< also: processing mode switched
inline constexpr TMsgNumber msgSourceTreeFilled = 2036;  ///< sent, no receiver
inline constexpr TMsgNumber msgActionListViewCleared = 2037;
inline constexpr TMsgNumber msgAddingFilesBegins = 2038;
inline constexpr TMsgNumber msgAddingFilesEnded = 2039; ///< posted by the folder walk
inline constexpr TMsgNumber msgFileSelectionChanged = 2040;
inline constexpr TMsgNumber msgRestoreChosen = 2041;
inline constexpr TMsgNumber msgSaveChosen = 2042;
inline constexpr TMsgNumber msgAddFilesChosen = 2044;
inline constexpr TMsgNumber msgOutputStarted = 2045;  ///< output manager progress
inline constexpr TMsgNumber msgOutputProgress = 2046; ///< and completion: all three
inline constexpr TMsgNumber msgOutputFinished = 2047; ///< refresh the output windows
inline constexpr TMsgNumber msgProcessingStateChanged = 2048;
inline constexpr TMsgNumber msgOutputSettingsChanged = 2050; ///< also: output window shown
inline constexpr TMsgNumber msgActionTreeChanged = 2051;     ///< order or nesting of the tree
inline constexpr TMsgNumber msgOutputOrRestoreShown = 2052;  ///< the preview is suspended
inline constexpr TMsgNumber msgOutputOrRestoreClosed = 2053; ///< the preview resumes
inline constexpr TMsgNumber msgFileCheckEnded = 2054;        ///< posted by the parameter check
inline constexpr TMsgNumber msgProfileLoadFinished = 2055;
inline constexpr TMsgNumber msgActionListClearing = 2056; ///< also: a profile is about to load
inline constexpr TMsgNumber msgMainWindowClosing = 2057;
inline constexpr TMsgNumber msgOptionsOrOutputClosed = 2058; ///< check the number of backups
inline constexpr TMsgNumber msgPreviewThreadEnded = 2059;    ///< posted by the full preview
inline constexpr TMsgNumber msgSyncScrollingToggled = 2060;
inline constexpr TMsgNumber msgJumpToFirstChangeToggled = 2061;
inline constexpr TMsgNumber msgPreviewTextChanged = 2062;
inline constexpr TMsgNumber msgOriginalMatchSelected = 2063; ///< find bar of the source editor
inline constexpr TMsgNumber msgPreviewMatchSelected = 2064;  ///< find bar of the result editor
inline constexpr TMsgNumber msgShowLineEndsToggled = 2065;
inline constexpr TMsgNumber msgPreviewCancelled = 2066;
inline constexpr TMsgNumber msgInvalidFilesRemoved = 2067;
inline constexpr TMsgNumber msgUpdateAvailable = 2068;
inline constexpr TMsgNumber msgDescriptionsToggled = 2069;
inline constexpr TMsgNumber msgOptionsLoadedOrSaved = 2070;
inline constexpr TMsgNumber msgShowWhiteSpaceToggled = 2071;
/// The full preview finished more files: their figures are in the entries
/// (the file list and the status bar refresh).
inline constexpr TMsgNumber msgPreviewProgress = 2072;
/// The debug mode was switched on or off (the status bar refreshes).
inline constexpr TMsgNumber msgDebugModeToggled = 2073;

/// Every message number the program uses.
// clang-format off
inline constexpr std::array KnownMessages = {
    msgSettingsLoaded,          msgLanguageApplied,         msgActionValueChanged,
    msgActionCountOrKindChanged, msgSelectedActionChanged,  msgProfileFileFilterLoaded,
    msgProfileLoaded,           msgSourceListChanged,       msgActionListChanged,
    msgSourceTreeFilled,        msgActionListViewCleared,   msgAddingFilesBegins,
    msgAddingFilesEnded,        msgFileSelectionChanged,    msgRestoreChosen,
    msgSaveChosen,              msgAddFilesChosen,          msgOutputStarted,
    msgOutputProgress,          msgOutputFinished,          msgProcessingStateChanged,
    msgOutputSettingsChanged,   msgActionTreeChanged,       msgOutputOrRestoreShown,
    msgOutputOrRestoreClosed,   msgFileCheckEnded,          msgProfileLoadFinished,
    msgActionListClearing,      msgMainWindowClosing,       msgOptionsOrOutputClosed,
    msgPreviewThreadEnded,      msgSyncScrollingToggled,    msgJumpToFirstChangeToggled,
    msgPreviewTextChanged,      msgOriginalMatchSelected,   msgPreviewMatchSelected,
    msgShowLineEndsToggled,     msgPreviewCancelled,        msgInvalidFilesRemoved,
    msgUpdateAvailable,         msgDescriptionsToggled,     msgOptionsLoadedOrSaved,
    msgShowWhiteSpaceToggled,   msgPreviewProgress,         msgDebugModeToggled};
// clang-format on

static_assert(
    [] {
        auto numbers = KnownMessages;
        std::sort(numbers.begin(), numbers.end());
        return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
    }(),
    "two messages share a number");

/// One message: its number and a parameter of any type (empty for most).
struct TMsgInfo {
    TMsgNumber Msg = 0;
    std::any Param;
};

/// Anything that wants messages: a panel, a window, a model.
class IReceiveMessages {
public:
    virtual ~IReceiveMessages() = default;
    /// Called on the sender's thread for sent messages, on the main thread
    /// for posted ones. Numbers the receiver does not know are ignored.
    virtual void OnMessage(const TMsgInfo& AMsg) = 0;
};

/// The hub. Sent messages go to every receiver in registration order, at
/// once, on the caller's thread; posted messages go, later and on the main
/// thread, to the receivers registered for their number. No receiver is
/// called once the shut-down flag is raised, and none after it was removed
/// (receivers may add and remove receivers, themselves too, from inside
/// OnMessage; see TReceiverList).
class TMessenger {
public:
    /// ALoop and AShutdown must outlive the hub.
    TMessenger(IMainLoop& ALoop, const TShutdownFlag& AShutdown);
    /// Posted messages not yet delivered are dropped.
    ~TMessenger();
    TMessenger(const TMessenger&) = delete;
    TMessenger& operator=(const TMessenger&) = delete;

    /// Appends AReceiver; added twice, it gets each message twice.
    void AddReceiver(IReceiveMessages& AReceiver);
    /// Removes the first registration of AReceiver; unknown ones are ignored.
    void RemoveReceiver(IReceiveMessages& AReceiver);

    void InformReceivers(TMsgNumber AMsg);
    void InformReceivers(TMsgNumber AMsg, std::any AParam);

    /// Registers AReceiver for the posted message AMsg.
    void AddReceiverForPostedMsg(IReceiveMessages& AReceiver, TMsgNumber AMsg);
    /// Removes the first registration of AReceiver for AMsg; a message posted
    /// before and not yet delivered does not reach it any more.
    void RemoveReceiverForPostedMsg(IReceiveMessages& AReceiver, TMsgNumber AMsg);
    /// Posts AMsg (without parameter) to each receiver registered for it now;
    /// it is delivered on the main thread to those still registered then.
    /// Safe from any thread: workers use it to wake the main thread.
    void InformReceiversUsingPost(TMsgNumber AMsg);

private:
    using TList = TReceiverList<IReceiveMessages>;

    /// The receivers of posted messages; shared with the calls in flight so
    /// that a call delivered after the hub is gone does nothing.
    struct TPostTargets {
        explicit TPostTargets(const TShutdownFlag& AShutdown) : FShutdown(AShutdown) {}
        /// The list for AMsg, created on first use; lists live as long as this.
        TList& ListFor(TMsgNumber AMsg);
        void Deliver(TMsgNumber AMsg, const std::vector<TList::TSerial>& ARegistrations);

        const TShutdownFlag& FShutdown;
        std::mutex FLock;
        std::map<TMsgNumber, std::unique_ptr<TList>> FLists; // guarded by FLock
    };

    IMainLoop& FLoop;
    const TShutdownFlag& FShutdown;
    TList FReceivers;
    std::shared_ptr<TPostTargets> FPostReceivers;
};

} // namespace morvane::app::jobs
