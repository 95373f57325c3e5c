"""PKCE (RFC 7636) as the providers' token endpoints check it: an
authorization request may carry code_challenge (with code_challenge_method
"S256", or "plain", the default); the code it gives can then be exchanged
only with the matching code_verifier (43 to 128 characters of A-Z, a-z,
0-9, "-", ".", "_", "~")."""
import base64
import hashlib
import re

VERIFIER = re.compile(r"[A-Za-z0-9\-._~]{43,128}")


def challenge_of(query):
    """(challenge, method) of an authorization request's query, or None; a
    request with an unknown method gets "invalid"."""
    challenge = query.get("code_challenge")
    if challenge is None:
        return None
    method = query.get("code_challenge_method", "plain")
    return (challenge, method if method in ("S256", "plain") else "invalid")


def refusal(challenge, form):
    """None when the token request's code_verifier fits the code's challenge
    (or the code had none), else the error answer."""
    if challenge is None:
        return None
    verifier = form.get("code_verifier")
    if verifier is None:
        return {"error": "invalid_request", "error_description": "code_verifier missing"}
    if not VERIFIER.fullmatch(verifier):
        return {"error": "invalid_grant", "error_description": "code_verifier malformed"}
    expected, method = challenge
    if method == "S256":
        digest = hashlib.sha256(verifier.encode("ascii")).digest()
        made = base64.urlsafe_b64encode(digest).decode("ascii").rstrip("=")
    else:
        made = verifier
    if method == "invalid" or made != expected:
        return {"error": "invalid_grant", "error_description": "code_verifier does not match the challenge"}
    return None
