#pragma once
// The status nodes whose value the platform's header service keeps (applications
// set it over "headerregister"): a poll reads ZHeader::getStatusVal of the node's
// event type, and the header's -1 (no value) stands for the node's idle value.
//
//   class                        child               type  start  reset  -1 polls as
//   MessagingProperties          "messages"          25    -1     -1     0
//   NotificationProperties       "notification"      23     1     -1     1
//   SpeakerProperties            "speaker"           35     0      0     0
//   InstantMessagingProperties   "instantmessaging"  20    -1     -1     0
//   VoiceRecognitionProperties   "voicerecognition"  17    -1     -1     1
//   USBProperties                "usb"               30    -1     -1     0
//
// Instant messaging also carries an icon text, set by a register message (null at
// first, kept by reset), which goes out with each of its updates.
#include "datasources/statusbar/statusvaluenode.h"

#include <QString>

class HeaderStatusProperties : public StatusValueNode
{
public:
    void checkAndUpdateAppPropStatus() override;

protected:
    HeaderStatusProperties(int eventType, int startValue, int resetValue, int unsetValue);

private:
    const int mUnsetValue;
};

class MessagingProperties : public HeaderStatusProperties
{
public:
    MessagingProperties() : HeaderStatusProperties(StatusId::Messages, -1, -1, 0) {}
};

class NotificationProperties : public HeaderStatusProperties
{
public:
    NotificationProperties() : HeaderStatusProperties(StatusId::Notification, 1, -1, 1) {}
};

class SpeakerProperties : public HeaderStatusProperties
{
public:
    SpeakerProperties() : HeaderStatusProperties(StatusId::Speaker, 0, 0, 0) {}
};

class VoiceRecognitionProperties : public HeaderStatusProperties
{
public:
    VoiceRecognitionProperties() : HeaderStatusProperties(StatusId::VoiceRecognition, -1, -1, 1) {}
};

class USBProperties : public HeaderStatusProperties
{
public:
    USBProperties() : HeaderStatusProperties(StatusId::Usb, -1, -1, 0) {}
};

class InstantMessagingProperties : public HeaderStatusProperties
{
public:
    InstantMessagingProperties() : HeaderStatusProperties(StatusId::InstantMessaging, -1, -1, 0) {}

    void setIcon(const QString &icon) { mIcon = icon; }
    QString icon() const { return mIcon; }

protected:
    // The icon form of postUIEvent, with the stored icon text.
    void post() override;

private:
    QString mIcon;
};
