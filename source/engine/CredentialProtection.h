// Credentials at rest (passwords, tokens) are sealed for the current Windows
// user, so a copied settings file does not give them away.
#pragma once
#include <string>

// Seals clear bytes; false when the system refuses (nothing is returned then).
bool ProtectForCurrentUser(const std::string& clear, std::string& sealed);

// Opens what ProtectForCurrentUser sealed; false for data sealed by another
// user or damaged (clear is emptied then).
bool UnprotectForCurrentUser(const std::string& sealed, std::string& clear);
