<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AddPresetDlg</name>
    <message>
        <source>Add Preset Point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preset Point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>The Preset point can not be empty</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainViewConsoleForm</name>
    <message>
        <source>Full screen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stop All</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainviewDeviceList</name>
    <message>
        <source>Device List</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open all video preview</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open all video record</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete the group</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ascending sort</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Descending sort</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote configuration</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reboot device</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Restore factory</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close all video preview</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close all video record</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>NewGroupName</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The group has been added!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainviewPTZWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upper left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Upper right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Left lower</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Low right</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exposure+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exposure-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Focus+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Focus-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Aperture+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Aperture-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preset point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Track</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>cruise</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source> Advanced</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainviewVideoWidget</name>
    <message>
        <source>Failed to open the talkback!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close the talkback failed!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>PTZPresetWidget</name>
    <message>
        <source>Call preset point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add a preset point</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete preset points</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preset point:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Preset point:%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please select a preset point</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VideoForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stream</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mainstream</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Substream</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stop preview</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Play mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Real time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fluency</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Manual recording</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Intercom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Remote Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sync.time</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Failed to create file directory</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The device does not support audio!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Enable talkback failure!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close the talkback failed!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Failure!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save Path: %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>VideoFormConsole</name>
    <message>
        <source>Record</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Intercom</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>sound</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
