#pragma once
// Reason codes of the backend service, with the HTTP-like status each failure answers.
//
// A failed request answers (status, reason code, error JSON), where the error JSON is
//   {"status":<status>,"reason_code":<code>,"status_message":"<text>"}
//
// Two codes carry the hosted backend's own numbers because the app compares them:
//   40212  kMergeProfiles          attaching an e-mail address that belongs to another profile,
//                                  given that profile's password
//   40307  kTokenDoesNotMatchUser  the password does not match the address (attach or sign-in)
//
// Every other code here belongs to this local service and to its client package. The hosted
// backend's full table is not reproduced; app code compares only the two codes above and treats
// the rest as a general failure.

namespace services::backend::ReasonCodes {

// ---- Codes the app tests ----
inline constexpr int kMergeProfiles = 40212;
inline constexpr int kTokenDoesNotMatchUser = 40307;

// ---- Transport (made by the client package, never by the service) ----
inline constexpr int kNetworkError = 90001;  // the device has no connection; status 900

// ---- Requests the service cannot read (status 400) ----
inline constexpr int kMalformedRequest = 90100;  // not JSON, not an object, no operation name
inline constexpr int kUnknownOperation = 90101;  // no such operation
inline constexpr int kInvalidParameter = 90102;  // a parameter is missing, of the wrong type or out of range

// ---- Who is asking (status 403) ----
inline constexpr int kNoSession = 90200;   // no live session for the request
inline constexpr int kNotOwner = 90201;    // the entity belongs to another profile
inline constexpr int kScriptOnly = 90202;  // only the server's scripts write this data
inline constexpr int kNotCaller = 90203;   // a request that names another profile as the one acting

// ---- Not found (status 404) ----
inline constexpr int kEntityNotFound = 90300;
inline constexpr int kProfileNotFound = 90301;
inline constexpr int kEmailNotFound = 90302;  // no profile has this e-mail address
inline constexpr int kScriptNotFound = 90303;
inline constexpr int kIdentityNotFound = 90304;  // the profile has no such identity to detach

// ---- Conflicts (status 409) ----
inline constexpr int kIdentityExists = 90400;   // the address is already on this profile, or it has one already
inline constexpr int kVersionMismatch = 90401;  // the version given is not the stored one
inline constexpr int kLastIdentity = 90402;     // detaching would leave no sign-in the caller allowed

// ---- Scripts ----
inline constexpr int kScriptRefused = 90500;         // the script refused its parameters (status 400)
inline constexpr int kScriptFailed = 90501;          // the script broke (status 500)
inline constexpr int kInsufficientCurrency = 90502;  // a consume above the balance (status 400)
inline constexpr int kGrantRefused = 90503;          // a grant the server's rules do not give (status 400)
inline constexpr int kTooSoon = 90504;               // a grant asked for again before its time (status 429)

// ---- Abuse limits: refused, nothing changed (status 429 unless said) ----
inline constexpr int kTooManyMails = 90700;      // verification or reset mails past the hourly limit
inline constexpr int kSignInDelayed = 90701;     // wrong passwords: the next try must wait a little
inline constexpr int kSignInLocked = 90702;      // wrong passwords: tries are locked for a while
inline constexpr int kStatisticRefused = 90703;  // a statistic or amount its rules do not allow (400)
inline constexpr int kProofTooOld = 90704;       // moving a device id needs a fresh e-mail sign-in (403)

// ---- The store (status 503 / 500) ----
inline constexpr int kStoreBusy = 90600;     // another process held the store past the busy timeout
inline constexpr int kStoreFailure = 90601;  // the store could not be opened, read or written

// The client package's status for a request that never reached the service.
inline constexpr int kNetworkStatus = 900;

// The status a failure with this code answers; 400 for codes this table does not name.
constexpr int StatusOf(int code) {
  switch (code) {
    case kNetworkError: return kNetworkStatus;
    case kTokenDoesNotMatchUser:
    case kNoSession:
    case kNotOwner:
    case kScriptOnly:
    case kNotCaller:
    case kProofTooOld: return 403;
    case kEntityNotFound:
    case kProfileNotFound:
    case kEmailNotFound:
    case kScriptNotFound:
    case kIdentityNotFound: return 404;
    case kMergeProfiles:
    case kIdentityExists:
    case kVersionMismatch:
    case kLastIdentity: return 409;
    case kScriptFailed:
    case kStoreFailure: return 500;
    case kStoreBusy: return 503;
    case kTooSoon:
    case kTooManyMails:
    case kSignInDelayed:
    case kSignInLocked: return 429;
    default: return 400;
  }
}

}  // namespace services::backend::ReasonCodes
