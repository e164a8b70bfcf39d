<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>wakefin</name>
    <message>
        <source>Failed to launch help.</source>
        <translation>Impossible d'ouvrir l'aide.</translation>
    </message>
    <message>
        <source>Nothing on this system opens the manual, %1. Install xdg-utils and a web browser to read it.</source>
        <translation>Rien sur ce système n'ouvre le manuel, %1. Installez xdg-utils et un navigateur web pour le lire.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Veuillez entrer un nombre entier.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Veuillez entrer un nombre entier entre %1 et %2.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Déplacer</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Taille</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>A&amp;grandir</translation>
    </message>
    <message>
        <source>&amp;Close	Alt+F4</source>
        <translation>&amp;Fermer	Alt+F4</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>Tactical plot</source>
        <translation>Tracé tactique</translation>
    </message>
    <message>
        <source>Type in parameters,</source>
        <translation>Entrez les paramètres,</translation>
    </message>
    <message>
        <source>then press &lt;ENTER&gt; key</source>
        <translation>puis tapez &lt;Entrée&gt;</translation>
    </message>
    <message>
        <source>or &lt;Calculate&gt; button</source>
        <translation>ou cliquez &lt;Calculer&gt;</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Intercept not possible</source>
        <translation>Interception impossible</translation>
    </message>
    <message>
        <source>%1 degree</source>
        <translation>%1 degré</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 degrés</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 second</source>
        <translation>%1 seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>The weapon's track runs on %1 degrees from your own position to where it meets the target; the target's track runs on %2 degrees to the same point</source>
        <translation>La route de l'arme suit %1 degrés depuis votre position jusqu'à sa rencontre avec le but ; la route du but suit %2 degrés jusqu'au même point</translation>
    </message>
    <message>
        <source>The weapon's track runs on %1 degrees from your own position to its aim point, %2 %3 ahead of the target; the target's track runs on %4 degrees to where the target is when the weapon arrives</source>
        <translation>La route de l'arme suit %1 degrés depuis votre position jusqu'à son point visé, %2 %3 devant le but ; la route du but suit %4 degrés jusqu'à la position du but à l'arrivée de l'arme</translation>
    </message>
    <message>
        <source>The weapon's track runs on %1 degrees from your own position to its aim point, %2 %3 behind the target; the target's track runs on %4 degrees to where the target is when the weapon arrives</source>
        <translation>La route de l'arme suit %1 degrés depuis votre position jusqu'à son point visé, %2 %3 derrière le but ; la route du but suit %4 degrés jusqu'à la position du but à l'arrivée de l'arme</translation>
    </message>
    <message>
        <source>Target &amp;bearing:</source>
        <translation>&amp;Relèvement but :</translation>
    </message>
    <message>
        <source>Target &amp;distance:</source>
        <translation>&amp;Distance but :</translation>
    </message>
    <message>
        <source>Target &amp;heading:</source>
        <translation>&amp;Cap but :</translation>
    </message>
    <message>
        <source>Target &amp;speed:</source>
        <translation>&amp;Vitesse but :</translation>
    </message>
    <message>
        <source>&amp;Weapon speed:</source>
        <translation>Vitesse &amp;arme :</translation>
    </message>
    <message>
        <source>&amp;Lead distance:</source>
        <translation>Avanc&amp;e :</translation>
    </message>
    <message>
        <source>&amp;Enable range:</source>
        <translation>Ac&amp;tivation :</translation>
    </message>
    <message>
        <source>&amp;Meters</source>
        <translation>&amp;Mètres</translation>
    </message>
    <message>
        <source>&amp;Yards</source>
        <translation>&amp;Yards</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>Ca&amp;lculer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Intercept angle:</source>
        <translation>Cap à suivre :</translation>
    </message>
    <message>
        <source>Time to intercept:</source>
        <translation>Durée de course :</translation>
    </message>
    <message>
        <source>degrees</source>
        <translation>degrés</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>mètres</translation>
    </message>
    <message>
        <source>kts</source>
        <translation>nœuds</translation>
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
        <translation>Avant activation :</translation>
    </message>
    <message>
        <source>Units for range input and output</source>
        <translation>Unités des distances</translation>
    </message>
    <message>
        <source>yards</source>
        <translation>yards</translation>
    </message>
    <message>
        <source>Fire-control intercept calculator. Version %1. Program and pictures by Brisemont. Comments welcome through the Wakefin project.</source>
        <translation>Calculateur d'interception pour la conduite de tir. Version %1. Programme et images de Brisemont. Vos remarques sont les bienvenues via le projet Wakefin.</translation>
    </message>
</context>
</TS>
