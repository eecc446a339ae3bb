// The program's two fixed web links: its own help page (the "home page") and an issuer's
// covered-warrant search page. Both open in the user's browser; the outcome is not examined.
#pragma once

void OpenHomePage();
void OpenIssuerSearchPage();
