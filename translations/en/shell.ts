<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>%n hand recording(s) ended with the change of user.</source>
        <translation>
            <numerusform>%n hand recording ended with the change of user.</numerusform>
            <numerusform>%n hand recordings ended with the change of user.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sys.Setting</source>
        <translation>System Settings</translation>
    </message>
</context>
</TS>
