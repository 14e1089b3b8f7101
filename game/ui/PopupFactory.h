#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace vellmoor {

class BaseLayer;

// How the shared message dialog and the waiting overlay are made for code
// below the dialog screens (the platform bridge). The dialog screens install
// their own makers at start-up; until then plain pop-ups built from the
// "Dialog" and "Waiting" descriptions stand in (the plain dialog shows the
// text in "msgText" and closes with "okButton" or the back key).
class PopupFactory {
public:
    static constexpr const char* _dialogSceneName = "Dialog";
    static constexpr const char* _waitingSceneName = "Waiting";

    using MessageDialogMaker = std::function<engine::RefPtr<BaseLayer>(const std::string& text)>;
    using WaitingLayerMaker = std::function<engine::RefPtr<BaseLayer>()>;

    // An empty maker restores the plain one.
    static void setMessageDialogMaker(MessageDialogMaker maker);
    static void setWaitingLayerMaker(WaitingLayerMaker maker);
    static void reset();

    // A dialog showing text with one OK button and no actions.
    static engine::RefPtr<BaseLayer> createMessageDialog(const std::string& text);
    // The wait overlay; its node name is "Waiting".
    static engine::RefPtr<BaseLayer> createWaitingLayer();

private:
    static MessageDialogMaker& messageMaker();
    static WaitingLayerMaker& waitingMaker();
};

}  // namespace vellmoor
