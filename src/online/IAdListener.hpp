#pragma once

// Told when the ad network is ready and when an advert has been closed.
class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void onAdInitialized() = 0;
    virtual void onAdClosed() = 0;
};
