#pragma once

// Told when an interstitial has been closed.
class IAdCloseListener {
public:
    virtual ~IAdCloseListener() = default;
    virtual void OnAdClosed() = 0;
};
