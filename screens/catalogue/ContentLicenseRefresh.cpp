/*
 * Reports success synchronously through the first callback, if set.
 */
#include "screens/catalogue/ContentLicenseRefresh.h"

void ContentLicenseRefresh::RefreshContentLicenses(TRX::Online::Done succeeded, TRX::Online::Failed) {
  if (succeeded) succeeded();
}
