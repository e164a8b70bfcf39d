<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>wakefin</name>
    <message>
        <source>Failed to launch help.</source>
        <translation>Die Hilfe konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Nothing on this system opens the manual, %1. Install xdg-utils and a web browser to read it.</source>
        <translation>Auf diesem System öffnet nichts das Handbuch, %1. Installieren Sie xdg-utils und einen Webbrowser, um es zu lesen.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte eine ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte eine ganze Zahl zwischen %1 und %2 eingeben.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe ändern</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximieren</translation>
    </message>
    <message>
        <source>&amp;Close	Alt+F4</source>
        <translation>&amp;Schließen	Alt+F4</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Info...</translation>
    </message>
    <message>
        <source>Tactical plot</source>
        <translation>Lagebild</translation>
    </message>
    <message>
        <source>Type in parameters,</source>
        <translation>Werte eingeben,</translation>
    </message>
    <message>
        <source>then press &lt;ENTER&gt; key</source>
        <translation>dann &lt;Eingabe&gt; oder</translation>
    </message>
    <message>
        <source>or &lt;Calculate&gt; button</source>
        <translation>&lt;Berechnen&gt; drücken</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Intercept not possible</source>
        <translation>Abfangen nicht möglich</translation>
    </message>
    <message>
        <source>%1 degree</source>
        <translation>%1 Grad</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 Grad</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>The weapon's track runs on %1 degrees from your own position to where it meets the target; the target's track runs on %2 degrees to the same point</source>
        <translation>Die Bahn der Waffe läuft auf %1 Grad von der eigenen Position bis zum Treffpunkt mit dem Ziel; die Bahn des Ziels läuft auf %2 Grad zum selben Punkt</translation>
    </message>
    <message>
        <source>The weapon's track runs on %1 degrees from your own position to its aim point, %2 %3 ahead of the target; the target's track runs on %4 degrees to where the target is when the weapon arrives</source>
        <translation>Die Bahn der Waffe läuft auf %1 Grad von der eigenen Position zu ihrem Zielpunkt, %2 %3 vor dem Ziel; die Bahn des Ziels läuft auf %4 Grad bis dorthin, wo das Ziel bei Ankunft der Waffe steht</translation>
    </message>
    <message>
        <source>The weapon's track runs on %1 degrees from your own position to its aim point, %2 %3 behind the target; the target's track runs on %4 degrees to where the target is when the weapon arrives</source>
        <translation>Die Bahn der Waffe läuft auf %1 Grad von der eigenen Position zu ihrem Zielpunkt, %2 %3 hinter dem Ziel; die Bahn des Ziels läuft auf %4 Grad bis dorthin, wo das Ziel bei Ankunft der Waffe steht</translation>
    </message>
    <message>
        <source>Target &amp;bearing:</source>
        <translation>Ziel&amp;peilung:</translation>
    </message>
    <message>
        <source>Target &amp;distance:</source>
        <translation>Ziel&amp;entfernung:</translation>
    </message>
    <message>
        <source>Target &amp;heading:</source>
        <translation>Ziel&amp;kurs:</translation>
    </message>
    <message>
        <source>Target &amp;speed:</source>
        <translation>Ziel&amp;fahrt:</translation>
    </message>
    <message>
        <source>&amp;Weapon speed:</source>
        <translation>&amp;Waffengeschw.:</translation>
    </message>
    <message>
        <source>&amp;Lead distance:</source>
        <translation>&amp;Vorhalt:</translation>
    </message>
    <message>
        <source>&amp;Enable range:</source>
        <translation>&amp;Suchkopf ein bei:</translation>
    </message>
    <message>
        <source>&amp;Meters</source>
        <translation>&amp;Meter</translation>
    </message>
    <message>
        <source>&amp;Yards</source>
        <translation>&amp;Yards</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Berechnen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Beende&amp;n</translation>
    </message>
    <message>
        <source>Intercept angle:</source>
        <translation>Abfangkurs:</translation>
    </message>
    <message>
        <source>Time to intercept:</source>
        <translation>Abfangzeit:</translation>
    </message>
    <message>
        <source>degrees</source>
        <translation>Grad</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>kts</source>
        <translation>kn</translation>
    </message>
    <message>
        <source>min:sec</source>
        <translation>min:s</translation>
    </message>
    <message>
        <source>pct</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Run to enable:</source>
        <translation>Lauf bis Suchkopf:</translation>
    </message>
    <message>
        <source>Units for range input and output</source>
        <translation>Einheit der Entfernungen</translation>
    </message>
    <message>
        <source>yards</source>
        <translation>Yards</translation>
    </message>
    <message>
        <source>Fire-control intercept calculator. Version %1. Program and pictures by Brisemont. Comments welcome through the Wakefin project.</source>
        <translation>Feuerleitrechner für Abfangkurse. Version %1. Programm und Bilder von Brisemont. Anmerkungen gern über das Wakefin-Projekt.</translation>
    </message>
</context>
</TS>
