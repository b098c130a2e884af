#pragma once

struct TMyCompany;

// The first start in local mode: writes an empty "main.vlm" into DbDir when there is none, with
// the main company's name as its profile's name.
void CreateMainCompanyFileIfMissing();

// Creates DB for the current mode and connects it (schema upgrade and company profile).
// False when a server could not be reached (the user has been told); errors of a local file
// are raised.
bool CreateAndConnectDB();

// The company-switch step: DB connects to the chosen company's database.
void ReconnectCompany(const TMyCompany &company);

// Closes and destroys DB.
void DestroyDB();
