#pragma once
// The action list model as a receiver of the hub's messages: it stores the
// editors' values into the selected action's records and plans the
// previews when an action was edited, the list changed or another file was
// selected, and announces a loaded profile to the panels.

#include "app/actions/ActionList.h"
#include "app/jobs/Messages.h"

#include <functional>

namespace morvane::app::actions {

/// What the model asks of the preview controller (TPreview's Update and
/// UpdateSelected). Either may be left empty.
struct TPreviewPlanning {
    /// The action list changed: plan every preview that depends on it.
    std::function<void()> Update;
    /// Another file was selected: plan only the preview of what is shown.
    std::function<void()> UpdateSelected;
};

class TActionListReceiver final : public jobs::IReceiveMessages {
public:
    /// Registers with the hub; both must outlive the receiver.
    TActionListReceiver(TOpActionList& AList, jobs::TMessenger& AMessenger,
                        TPreviewPlanning APlanning);
    ~TActionListReceiver() override;
    TActionListReceiver(const TActionListReceiver&) = delete;
    TActionListReceiver& operator=(const TActionListReceiver&) = delete;

    /// - 2027 (a value was edited): marks the list changed, stores the
    ///   editors' values (SaveAction) and plans the previews;
    /// - 2034 (the list changed): stores the values and plans the previews;
    /// - 2040 (another file selected): stores the values and plans the
    ///   preview of the selected file;
    /// - 2051 (the tree changed): the tree is the list, so only a selection
    ///   that left the tree is dropped;
    /// - 2055 (a profile was loaded): selects the first action when nothing
    ///   is selected, then sends 2051, 2028, 2029 and 2034 in this order.
    void OnMessage(const jobs::TMsgInfo& AMsg) override;

private:
    TOpActionList& FList;
    jobs::TMessenger& FMessenger;
    TPreviewPlanning FPlanning;
};

} // namespace morvane::app::actions
