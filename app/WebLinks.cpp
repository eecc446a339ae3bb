#include "WebLinks.h"

void OpenHomePage() {}

void OpenIssuerSearchPage() {}
