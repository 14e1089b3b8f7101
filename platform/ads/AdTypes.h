#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

// Where the last request of one kind (initialise, load, show, hide) made to
// an advert stands.
enum class RequestStatus { None, Pending, Succeeded, Failed };

struct RequestResult {
    RequestStatus status = RequestStatus::None;
    int errorCode = 0;
    std::string errorMessage;

    bool isPending() const { return status == RequestStatus::Pending; }
    bool succeeded() const { return status == RequestStatus::Succeeded; }
    bool failed() const { return status == RequestStatus::Failed; }
    bool isNone() const { return status == RequestStatus::None; }
};

// How much of the screen an advert takes; Hidden is 0.
enum class PresentationState { Hidden = 0, Visible = 1, CoveringUi = 2 };

// What a finished rewarded video pays.
struct RewardItem {
    float amount = 0.0f;
    std::string rewardType;
};

struct AdSize {
    int width = 320;
    int height = 50;
};

enum class BannerPosition { Top, Bottom };

enum class AdGender { Unknown, Male, Female };

// The targeting that goes with every load.
struct AdRequest {
    int birthdayDay = 0;
    int birthdayMonth = 0;
    int birthdayYear = 0;
    AdGender gender = AdGender::Unknown;
    bool childDirected = false;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    std::vector<std::string> testDevices;
};

// The window adverts are shown over (the activity on a phone). Opaque to the
// game: it only hands it back to the advertising service.
struct AdParent;

}  // namespace platform
