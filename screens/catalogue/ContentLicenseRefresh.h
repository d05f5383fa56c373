#pragma once
// The refresh of the user's content licences that follows the start-up sign-in. The rides
// service does not offer its licence refresh yet; until it does, this step leaves the licences
// as they are and succeeds at once, so the rest of the start-up chain (start-up ads, top
// rides) runs. Replace the body with the rides service's operation once it exists.

#include "online/rides/TRXO.h"

class ContentLicenseRefresh {
 public:
  ContentLicenseRefresh() = delete;

  static void RefreshContentLicenses(TRX::Online::Done succeeded, TRX::Online::Failed failed);
};
