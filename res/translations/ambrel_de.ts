<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutBox</name>
    <message>
        <source>About Ambrel</source>
        <translation>Über Ambrel</translation>
    </message>
    <message>
        <source>Ambrel Version %1</source>
        <translation>Ambrel Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CAddRollDialog</name>
    <message>
        <source>Add New Dice Roll</source>
        <translation>Neuen Würfelwurf hinzufügen</translation>
    </message>
    <message>
        <source>Roll Name</source>
        <translation>Name des Wurfs</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Constant Value</source>
        <translation>Konstanter Wert</translation>
    </message>
    <message>
        <source>Multiple Rolls</source>
        <translation>Mehrere Würfe</translation>
    </message>
    <message>
        <source>Open-Ended Rolls: Re-Roll and Add</source>
        <translation>Offene Würfe: erneut würfeln und addieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Dice Notation</source>
        <translation>Würfelnotation</translation>
    </message>
    <message>
        <source>Count Successes</source>
        <translation>Erfolge zählen</translation>
    </message>
</context>
<context>
    <name>CAmbrelView</name>
    <message>
        <source>Rolling...</source>
        <translation>Würfeln...</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
    <message>
        <source>Roll Sets</source>
        <translation>Würfelsätze</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Neues Dokument erstellen
Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Aktives Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Aktives Dokument unter neuem Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>Save &amp;Transcript As...</source>
        <translation>&amp;Protokoll speichern unter...</translation>
    </message>
    <message>
        <source>Save the transcript of the rolls to a text file
Save Transcript</source>
        <translation>Protokoll der Würfe als Textdatei speichern
Protokoll speichern</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Aktives Dokument drucken
Drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Seiten&amp;ansicht</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Seitenansicht</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Drucker und Druckoptionen ändern
Druckereinrichtung</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Programm beenden; fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Zuletzt rückgängig gemachte Aktion wiederherstellen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Auswahl kopieren und in die Zwischenablage legen
Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add a new Die Roll Set</source>
        <translation>Neuen Würfelsatz hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete the currently selected dice set</source>
        <translation>Gewählten Würfelsatz löschen</translation>
    </message>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Würfeln</translation>
    </message>
    <message>
        <source>Roll the selected dice sets into the transcript</source>
        <translation>Gewählte Würfelsätze würfeln und ins Protokoll schreiben</translation>
    </message>
    <message>
        <source>&amp;Test Roll</source>
        <translation>&amp;Testwurf</translation>
    </message>
    <message>
        <source>Roll this combination 10,000 times and provide statistics.</source>
        <translation>Diese Kombination 10.000-mal würfeln und eine Statistik zeigen.</translation>
    </message>
    <message>
        <source>&amp;Odds...</source>
        <translation>&amp;Chancen...</translation>
    </message>
    <message>
        <source>&amp;Large Icons</source>
        <translation>&amp;Große Symbole</translation>
    </message>
    <message>
        <source>Show the dice sets using large icons</source>
        <translation>Würfelsätze als große Symbole zeigen</translation>
    </message>
    <message>
        <source>Small &amp;Icons</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>Show the dice sets using small icons</source>
        <translation>Würfelsätze als kleine Symbole zeigen</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Show a list of the dice sets</source>
        <translation>Würfelsätze als Liste zeigen</translation>
    </message>
    <message>
        <source>&amp;Detailed List</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Show a detailed listing of the dice sets</source>
        <translation>Würfelsätze als ausführliche Liste zeigen</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>Sort the dice sets by their names</source>
        <translation>Würfelsätze nach Namen sortieren</translation>
    </message>
    <message>
        <source>N&amp;otation</source>
        <translation>N&amp;otation</translation>
    </message>
    <message>
        <source>Sort the dice sets by their notation</source>
        <translation>Würfelsätze nach Notation sortieren</translation>
    </message>
    <message>
        <source>&amp;Last Result</source>
        <translation>&amp;Letztes Ergebnis</translation>
    </message>
    <message>
        <source>Sort the dice sets by their last results</source>
        <translation>Würfelsätze nach letztem Ergebnis sortieren</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Symbolleiste ein- oder ausblenden
Symbolleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>S&amp;tatusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;About Ambrel...</source>
        <translation>&amp;Über Ambrel...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformation, Versionsnummer und Copyright anzeigen
Über Ambrel</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>Vorheriger Bereich</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Zum vorherigen Fensterbereich zurückwechseln
Vorheriger Bereich</translation>
    </message>
    <message>
        <source>Roll Box</source>
        <translation>Wurffeld</translation>
    </message>
    <message>
        <source>Type dice to roll, such as 3d6+2</source>
        <translation>Zu würfelnde Würfel eingeben, z. B. 3d6+2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Dice</source>
        <translation>&amp;Würfel</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>S&amp;ort By</source>
        <translation>S&amp;ortieren nach</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1[*] - Ambrel</source>
        <translation>%1[*] - Ambrel</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since it was opened. Save anyway?</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Save Transcript As</source>
        <translation>Protokoll speichern unter</translation>
    </message>
    <message>
        <source>Transcript.txt</source>
        <translation>Protokoll.txt</translation>
    </message>
    <message>
        <source>Failed to save the transcript.</source>
        <translation>Das Protokoll konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Cut %1</source>
        <translation>%1 ausschneiden</translation>
    </message>
    <message>
        <source>Paste %1</source>
        <translation>%1 einfügen</translation>
    </message>
    <message>
        <source>Show the odds of every total of the selected dice sets, side by side</source>
        <translation>Die Chancen jeder Summe der gewählten Würfelsätze nebeneinander zeigen</translation>
    </message>
    <message>
        <source>Select at most %1 sets to compare their odds; %2 are selected.</source>
        <translation>Wählen Sie höchstens %1 Sätze, um ihre Chancen zu vergleichen; gewählt sind %2.</translation>
    </message>
    <message>
        <source>%1 holds options of a newer version of Ambrel, which this one does not understand: its sets roll as their nearest classic sets, and saving it here drops those options.</source>
        <translation>%1 enthält Optionen einer neueren Version von Ambrel, die diese nicht versteht: Seine Sätze würfeln als ihre nächsten klassischen Sätze, und Speichern hier verwirft diese Optionen.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Trotzdem speichern?</translation>
    </message>
    <message>
        <source>The last save of %1 was interrupted, and the file holds part of the old sets and part of the new. Restore the sets from before that save?</source>
        <translation>Das letzte Speichern von %1 wurde unterbrochen, und die Datei enthält teils die alten, teils die neuen Sätze. Die Sätze von vor diesem Speichern wiederherstellen?</translation>
    </message>
    <message>
        <source>They are kept in %1.</source>
        <translation>Sie sind in %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Dice &amp;Notation</source>
        <translation>Würfel&amp;notation</translation>
    </message>
    <message>
        <source>Show how to type dice, with examples to roll
Dice Notation</source>
        <translation>Zeigen, wie man Würfel eingibt, mit Beispielen zum Würfeln
Würfelnotation</translation>
    </message>
    <message>
        <source>CSV Roll Logs (*.csv)</source>
        <translation>CSV-Wurfprotokolle (*.csv)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>New from Te&amp;mplate...</source>
        <translation>Neu aus &amp;Vorlage...</translation>
    </message>
    <message>
        <source>Start a document from the ready sets of a game system
New from Template</source>
        <translation>Ein Dokument aus den fertigen Sätzen eines Spielsystems beginnen
Neu aus Vorlage</translation>
    </message>
    <message>
        <source>No ready documents were found.</source>
        <translation>Es wurden keine fertigen Dokumente gefunden.</translation>
    </message>
    <message>
        <source>New from Template</source>
        <translation>Neu aus Vorlage</translation>
    </message>
    <message>
        <source>The ready sets of a game system, as a new document:</source>
        <translation>Die fertigen Sätze eines Spielsystems als neues Dokument:</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Das Dokument konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>Ambrel Files (*.amb *.AMB);;All Files (*)</source>
        <translation>Ambrel-Dateien (*.amb *.AMB);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CResultView</name>
    <message>
        <source>Transcript</source>
        <translation>Protokoll</translation>
    </message>
</context>
<context>
    <name>CRollPropertySheet</name>
    <message>
        <source>Dice Roll Set Properties</source>
        <translation>Eigenschaften des Würfelsatzes</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>Eigenschaftsseiten</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
</context>
<context>
    <name>DialogFields</name>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
</context>
<context>
    <name>DistributionChart</name>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>DocumentCommands</name>
    <message>
        <source>%1 Roll Sets</source>
        <translation>%1 Würfelsätze</translation>
    </message>
    <message>
        <source>Change View</source>
        <translation>Ansicht ändern</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Das Dokument konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>Das Dokument konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>In use by another program; try again</source>
        <translation>Wird von einem anderen Programm verwendet; bitte erneut versuchen</translation>
    </message>
    <message>
        <source>It may hold the sets of %1 from before an interrupted save.</source>
        <translation>Sie enthält womöglich die Sätze von %1 von vor einem unterbrochenen Speichern.</translation>
    </message>
    <message>
        <source>The sets from before that save are kept in %1.</source>
        <translation>Die Sätze von vor diesem Speichern sind in %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The last save of this document was interrupted, and the file holds part of the old sets and part of the new.</source>
        <translation>Das letzte Speichern dieses Dokuments wurde unterbrochen, und die Datei enthält teils die alten, teils die neuen Sätze.</translation>
    </message>
</context>
<context>
    <name>FieldValidation</name>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Bitte geben Sie eine positive ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Bitte geben Sie höchstens %1 Zeichen ein.</translation>
    </message>
</context>
<context>
    <name>LockKeyPanes</name>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
</context>
<context>
    <name>LongWork</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
</context>
<context>
    <name>NotationBox</name>
    <message>
        <source>such as 2d20kl1, 1d8+2d6+3 or 4d6 Drop Lowest 1</source>
        <translation>z. B. 2d20kl1, 1d8+2d6+3 oder 4d6 Drop Lowest 1</translation>
    </message>
    <message>
        <source>Dice notation</source>
        <translation>Würfelnotation</translation>
    </message>
    <message>
        <source>Reads as: %1</source>
        <translation>Gelesen als: %1</translation>
    </message>
    <message>
        <source>Leave empty to use the other choices.</source>
        <translation>Leer lassen, um die übrigen Angaben zu verwenden.</translation>
    </message>
</context>
<context>
    <name>NotationHelp</name>
    <message>
        <source>Dice Notation</source>
        <translation>Würfelnotation</translation>
    </message>
    <message>
        <source>Type dice in the Roll box on the tool bar (Ctrl+L) and press Enter to roll them into the transcript; Alt+Enter or Add as Set makes a roll set of them. Click an example to put it in the Roll box.</source>
        <translation>Geben Sie Würfel in das Wurffeld der Symbolleiste ein (Strg+L) und drücken Sie die Eingabetaste, um sie ins Protokoll zu würfeln; Alt+Eingabe oder „Als Satz hinzufügen“ macht einen Würfelsatz daraus. Klicken Sie auf ein Beispiel, um es in das Wurffeld zu übernehmen.</translation>
    </message>
    <message>
        <source>Letters may be upper or lower case, and blanks may go between the parts. The rules after the die may come in any order. A text that cannot be read is refused with what was expected and the column where, in the status bar.</source>
        <translation>Buchstaben dürfen groß oder klein sein, und zwischen den Teilen dürfen Leerzeichen stehen. Die Regeln nach dem Würfel dürfen in beliebiger Reihenfolge kommen. Ein Text, der sich nicht lesen lässt, wird abgelehnt; die Statusleiste sagt, was erwartet wurde und in welcher Spalte.</translation>
    </message>
    <message>
        <source>Three six-sided dice, and 2 added to the total; 3d6-2 takes 2 away.</source>
        <translation>Drei sechsseitige Würfel, zur Summe 2 addiert; 3d6-2 zieht 2 ab.</translation>
    </message>
    <message>
        <source>One die of twenty sides. Any number of sides from 1 to 1000000 may follow the &quot;d&quot;.</source>
        <translation>Ein Würfel mit zwanzig Seiten. Nach dem &quot;d&quot; darf jede Seitenzahl von 1 bis 1000000 stehen.</translation>
    </message>
    <message>
        <source>A d100.</source>
        <translation>Ein d100.</translation>
    </message>
    <message>
        <source>Four Fudge dice, each -1, 0 or +1.</source>
        <translation>Vier Fudge-Würfel, jeder -1, 0 oder +1.</translation>
    </message>
    <message>
        <source>Four d6, keeping the highest three (also 4d6kh3 or 4d6 Keep 3).</source>
        <translation>Vier d6, von denen die drei höchsten behalten werden (auch 4d6kh3 oder 4d6 Keep 3).</translation>
    </message>
    <message>
        <source>Three d6 multiplied together instead of added.</source>
        <translation>Drei d6, miteinander multipliziert statt addiert.</translation>
    </message>
    <message>
        <source>Two d6 with 1 added to each die.</source>
        <translation>Zwei d6, zu jedem Würfel 1 addiert.</translation>
    </message>
    <message>
        <source>Open-ended: a die at its top face throws one more die, which is added.</source>
        <translation>Offen: Ein Würfel mit seiner höchsten Augenzahl wirft einen weiteren Würfel, der addiert wird.</translation>
    </message>
    <message>
        <source>Open-ended high and low: every die of 96 or more throws one more die; a first die of 5 or less throws one more, and the dice after it are subtracted.</source>
        <translation>Offen nach oben und unten: Jeder Würfel ab 96 wirft einen weiteren Würfel; ein erster Würfel bis 5 wirft einen weiteren, und die Würfel danach werden abgezogen.</translation>
    </message>
    <message>
        <source>A d100 whose doubles (11, 22, ...) throw one more die.</source>
        <translation>Ein d100, dessen Pasche (11, 22, ...) einen weiteren Würfel werfen.</translation>
    </message>
    <message>
        <source>Five d10, each with 2 added, open-ended at 10, keeping the highest three.</source>
        <translation>Fünf d10, zu jedem 2 addiert, offen bei 10, die drei höchsten behalten.</translation>
    </message>
    <message>
        <source>Two d20, keeping the lowest (also 2d20 Keep Lowest 1).</source>
        <translation>Zwei d20, der niedrigste wird behalten (auch 2d20 Keep Lowest 1).</translation>
    </message>
    <message>
        <source>Four d6, dropping the lowest (also 4d6 Drop Lowest 1; dh1 drops the highest).</source>
        <translation>Vier d6, der niedrigste wird verworfen (auch 4d6 Drop Lowest 1; dh1 verwirft den höchsten).</translation>
    </message>
    <message>
        <source>Several kinds of dice in one roll, each term with its own rules; d20 - d4 takes a term away.</source>
        <translation>Mehrere Würfelarten in einem Wurf, jeder Term mit eigenen Regeln; d20 - d4 zieht einen Term ab.</translation>
    </message>
    <message>
        <source>The higher of two open-ended dice (Lowest() takes the lower).</source>
        <translation>Der höhere von zwei offenen Würfeln (Lowest() nimmt den niedrigeren).</translation>
    </message>
    <message>
        <source>Two d6, each showing 1 or 2 thrown again once (also 2d6 Reroll 1-2 Once).</source>
        <translation>Zwei d6, jeder mit 1 oder 2 wird einmal neu gewürfelt (auch 2d6 Reroll 1-2 Once).</translation>
    </message>
    <message>
        <source>A d20 thrown again until it shows more than 1 (also d20 Reroll 1 Always).</source>
        <translation>Ein d20, der neu gewürfelt wird, bis er mehr als 1 zeigt (auch d20 Reroll 1 Always).</translation>
    </message>
    <message>
        <source>A d20 that counts at least 10 (also d20 Min 10; Max 5 counts at most 5).</source>
        <translation>Ein d20, der mindestens 10 zählt (auch d20 Min 10; Max 5 zählt höchstens 5).</translation>
    </message>
    <message>
        <source>A pool: eight d10, counting the dice of 6 or more (also 8d10 Count &gt;= 6; Twice &gt;= 10 counts a 10 as two).</source>
        <translation>Ein Pool: acht d10, die Würfel ab 6 werden gezählt (auch 8d10 Count &gt;= 6; Twice &gt;= 10 zählt eine 10 doppelt).</translation>
    </message>
    <message>
        <source>A pool whose dice of 1 each take a success away (also Cancel &lt;= 1).</source>
        <translation>Ein Pool, in dem jede 1 einen Erfolg wegnimmt (auch Cancel &lt;= 1).</translation>
    </message>
    <message>
        <source>A pool whose tens each add one more die to it.</source>
        <translation>Ein Pool, in dem jede 10 einen weiteren Würfel hinzufügt.</translation>
    </message>
    <message>
        <source>Words for bands of totals: the roll says which, and the odds give each one&apos;s chance.</source>
        <translation>Wörter für Bereiche von Summen: der Wurf nennt sein Wort, die Chancen nennen die Wahrscheinlichkeit jedes Worts.</translation>
    </message>
    <message>
        <source>A pool counting the dice of 5 or 6 (Count &lt;= 2 counts the dice of 2 or less).</source>
        <translation>Ein Pool, der die Würfel mit 5 oder 6 zählt (Count &lt;= 2 zählt die Würfel mit 2 oder weniger).</translation>
    </message>
    <message>
        <source>A pool where every two dice of 10 add two more successes: two tens count four.</source>
        <translation>Ein Pool, in dem je zwei Würfel mit 10 zwei weitere Erfolge bringen: zwei Zehnen zählen vier.</translation>
    </message>
</context>
<context>
    <name>NumberBox</name>
    <message>
        <source>One more</source>
        <translation>Eins mehr</translation>
    </message>
    <message>
        <source>One less</source>
        <translation>Eins weniger</translation>
    </message>
</context>
<context>
    <name>Odds</name>
    <message>
        <source>it takes longer than the five seconds allowed</source>
        <translation>die Berechnung dauert länger als die erlaubten fünf Sekunden</translation>
    </message>
    <message>
        <source>it needs more than the 256 MB of memory allowed</source>
        <translation>die Berechnung braucht mehr als die erlaubten 256 MB Speicher</translation>
    </message>
    <message>
        <source>its totals spread over more values than Ambrel can hold</source>
        <translation>seine Summen verteilen sich auf mehr Werte, als Ambrel speichern kann</translation>
    </message>
    <message>
        <source>its dice have more sides than Ambrel can go through one by one</source>
        <translation>seine Würfel haben mehr Seiten, als Ambrel einzeln durchgehen kann</translation>
    </message>
    <message>
        <source>its dice have more sides than Ambrel can hold totals for</source>
        <translation>seine Würfel haben mehr Seiten, als Ambrel Summen dafür speichern kann</translation>
    </message>
    <message>
        <source>its chains of open-ended rolls reach the limit of 10,000 extra dice only some of the time</source>
        <translation>seine Ketten offener Würfe erreichen die Grenze von 10.000 zusätzlichen Würfeln nur manchmal</translation>
    </message>
    <message>
        <source>its dice have more values than Ambrel can hold totals for</source>
        <translation>seine Würfel haben mehr Werte, als Ambrel Summen dafür speichern kann</translation>
    </message>
    <message>
        <source>it keeps too many dice of too many values to compute within the time allowed</source>
        <translation>er behält zu viele Würfel mit zu vielen Werten, um in der erlaubten Zeit berechnet zu werden</translation>
    </message>
    <message>
        <source>its products take more values than Ambrel can go through</source>
        <translation>seine Produkte nehmen mehr Werte an, als Ambrel durchgehen kann</translation>
    </message>
    <message>
        <source>its products take more values than Ambrel can hold</source>
        <translation>seine Produkte nehmen mehr Werte an, als Ambrel speichern kann</translation>
    </message>
    <message>
        <source>The odds of this set cannot be computed exactly: %1.</source>
        <translation>Die Chancen dieses Würfelsatzes lassen sich nicht genau berechnen: %1.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>it needs more memory than there is</source>
        <translation>die Berechnung braucht mehr Speicher, als vorhanden ist</translation>
    </message>
    <message>
        <source>its dice and the 10,000 extra dice are more than Ambrel can count</source>
        <translation>seine Würfel und die 10.000 zusätzlichen Würfel sind mehr, als Ambrel zählen kann</translation>
    </message>
    <message>
        <source>Ambrel does not compute keeping the highest dice under the doubles rule</source>
        <translation>Ambrel berechnet das Behalten der höchsten Würfel unter der Pasch-Regel nicht</translation>
    </message>
    <message>
        <source>its totals take more values than Ambrel can go through</source>
        <translation>seine Summen nehmen mehr Werte an, als Ambrel durchgehen kann</translation>
    </message>
    <message>
        <source>its totals take more values than Ambrel can hold</source>
        <translation>seine Summen nehmen mehr Werte an, als Ambrel speichern kann</translation>
    </message>
    <message>
        <source>Ambrel does not compute open-ended rules or products together with rerolls, minimums or drops</source>
        <translation>Ambrel berechnet offene Würfe oder Produkte nicht zusammen mit Neuwürfeln, Mindestwerten oder Verwerfen</translation>
    </message>
    <message>
        <source>its rerolls may use up the 10,000 extra dice a roll may earn</source>
        <translation>seine Neuwürfe können die 10.000 zusätzlichen Würfel aufbrauchen, die ein Wurf erhalten kann</translation>
    </message>
    <message>
        <source>It is too large to estimate too: only %1 rolls came within the time allowed, and %2 are needed.</source>
        <translation>Der Würfelsatz ist auch für eine Schätzung zu groß: In der erlaubten Zeit kamen nur %1 Würfe zustande, und %2 sind nötig.</translation>
    </message>
    <message>
        <source>its chains of open-ended rolls are too long to follow</source>
        <translation>seine Ketten offener Würfe sind zu lang, um ihnen zu folgen</translation>
    </message>
</context>
<context>
    <name>OddsTableModel</name>
    <message>
        <source>%1%</source>
        <comment>a percentage</comment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Probability</source>
        <translation>Wahrscheinlichkeit</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>At most</source>
        <translation>Höchstens</translation>
    </message>
</context>
<context>
    <name>OddsText</name>
    <message>
        <source>%1 beats %2 %3, ties %4, loses %5</source>
        <translation>%1 schlägt %2 %3, gleich %4, verliert %5</translation>
    </message>
    <message>
        <source>%1 against %2: not known</source>
        <translation>%1 gegen %2: nicht bekannt</translation>
    </message>
    <message>
        <source>%1 (estimated)</source>
        <translation>%1 (geschätzt)</translation>
    </message>
</context>
<context>
    <name>OddsWindow</name>
    <message>
        <source>&amp;Exactly</source>
        <translation>&amp;Genau</translation>
    </message>
    <message>
        <source>At &amp;least</source>
        <translation>&amp;Mindestens</translation>
    </message>
    <message>
        <source>At &amp;most</source>
        <translation>&amp;Höchstens</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Save Image...</source>
        <translation>Bild &amp;speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Odds: %1 (%2)</source>
        <translation>Chancen: %1 (%2)</translation>
    </message>
    <message>
        <source>Computing the odds of %1...</source>
        <translation>Chancen für %1 werden berechnet...</translation>
    </message>
    <message>
        <source>Mean %1   Standard deviation %2   Minimum %3   Median %4   Maximum %5</source>
        <translation>Mittelwert %1   Standardabweichung %2   Minimum %3   Median %4   Maximum %5</translation>
    </message>
    <message>
        <source>Mean %1   Standard deviation %2</source>
        <translation>Mittelwert %1   Standardabweichung %2</translation>
    </message>
    <message>
        <source>Totals %1–%2 shown; the rest together below %3.</source>
        <translation>Gezeigt: Summen %1–%2; der Rest zusammen unter %3.</translation>
    </message>
    <message>
        <source>The chart shows totals %1–%2, which hold all but less than %3.</source>
        <translation>Das Diagramm zeigt die Summen %1–%2; ihnen fehlen weniger als %3.</translation>
    </message>
    <message>
        <source>Chains of open-ended rolls are followed until %1 of the probability is left out.</source>
        <translation>Ketten offener Würfe werden verfolgt, bis nur noch %1 der Wahrscheinlichkeit unberücksichtigt ist.</translation>
    </message>
    <message>
        <source>Exactly</source>
        <translation>Genau</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>At most</source>
        <translation>Höchstens</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>Total %1
Exactly %2
At least %3
At most %4</source>
        <translation>Summe %1
Genau %2
Mindestens %3
Höchstens %4</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>Chancen</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG Images (*.png);;SVG Images (*.svg)</source>
        <translation>PNG-Bilder (*.png);;SVG-Bilder (*.svg)</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Failed to save the image.</source>
        <translation>Das Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keins</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source>DC %1</source>
        <translation>SG %1</translation>
    </message>
    <message>
        <source>Estimated from %1 rolls: mean %2 ± %3   Standard deviation %4   Median %5</source>
        <translation>Geschätzt aus %1 Würfen: Mittelwert %2 ± %3   Standardabweichung %4   Median %5</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>%1 (%2): %3, estimated from %4 rolls</source>
        <translation>%1 (%2): %3, geschätzt aus %4 Würfen</translation>
    </message>
    <message>
        <source>Estimated from %1 rolls: mean %2 (exact)   Standard deviation %3   Median %4</source>
        <translation>Geschätzt aus %1 Würfen: Mittelwert %2 (genau)   Standardabweichung %3   Median %4</translation>
    </message>
    <message>
        <source>Odds: %1</source>
        <translation>Chancen: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 (estimated)</source>
        <translation>%1 (geschätzt)</translation>
    </message>
    <message>
        <source>Total %1</source>
        <translation>Summe %1</translation>
    </message>
    <message>
        <source>%1: exactly %2, at least %3, at most %4</source>
        <translation>%1: genau %2, mindestens %3, höchstens %4</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 #%2</source>
        <translation>%1 #%2</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Standardabweichung</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>At least %1</source>
        <translation>Mindestens %1</translation>
    </message>
    <message>
        <source>computing...</source>
        <translation>wird berechnet...</translation>
    </message>
    <message>
        <source>estimated from %1 rolls</source>
        <translation>geschätzt aus %1 Würfen</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>exakt</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>nicht bekannt</translation>
    </message>
    <message>
        <source>Summary of each set</source>
        <translation>Übersicht jedes Würfelsatzes</translation>
    </message>
    <message>
        <source>Computing the odds</source>
        <translation>Die Chancen werden berechnet</translation>
    </message>
    <message>
        <source>Odds chart</source>
        <translation>Diagramm der Chancen</translation>
    </message>
    <message>
        <source>Odds table</source>
        <translation>Tabelle der Chancen</translation>
    </message>
    <message>
        <source>%1: mean %2, from %3 to %4</source>
        <translation>%1: Mittelwert %2, von %3 bis %4</translation>
    </message>
    <message>
        <source>%1. The table below lists the chance of each total.</source>
        <translation>%1. Die Tabelle darunter nennt die Chance jeder Summe.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Totals of this set can pass 32 bits (2147483647) and wrap around, as a file keeps them: these figures are of the wrapped totals.</source>
        <translation>Summen dieses Satzes können 32 Bit (2147483647) überschreiten und laufen dann über, wie eine Datei sie speichert: Diese Zahlen gelten für die übergelaufenen Summen.</translation>
    </message>
    <message>
        <source>the table shows totals %1–%2 (all but less than %3), the chart %4–%5 (all but less than %6).</source>
        <translation>die Tabelle zeigt die Summen %1–%2 (ihnen fehlen weniger als %3), das Diagramm %4–%5 (ihnen fehlen weniger als %6).</translation>
    </message>
    <message>
        <source>%1: cannot roll %2</source>
        <translation>%1: kann %2 nicht werfen</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
    <message>
        <source>%1 or more successes</source>
        <translation>%1 oder mehr Erfolge</translation>
    </message>
</context>
<context>
    <name>OutcomeWords</name>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Fehlschlag</translation>
    </message>
    <message>
        <source>Partial Success</source>
        <translation>Teilerfolg</translation>
    </message>
    <message>
        <source>Critical Success</source>
        <translation>Kritischer Erfolg</translation>
    </message>
    <message>
        <source>Critical Failure</source>
        <translation>Kritischer Fehlschlag</translation>
    </message>
    <message>
        <source>Strong Hit</source>
        <translation>Voller Erfolg</translation>
    </message>
    <message>
        <source>Weak Hit</source>
        <translation>Teilweiser Erfolg</translation>
    </message>
    <message>
        <source>Miss</source>
        <translation>Fehlschlag</translation>
    </message>
    <message>
        <source>Hit</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>Steigerung</translation>
    </message>
    <message>
        <source>Botch</source>
        <translation>Fiasko</translation>
    </message>
    <message>
        <source>Bad Outcome</source>
        <translation>Schlechter Ausgang</translation>
    </message>
    <message>
        <source>Hard Success</source>
        <translation>Schwieriger Erfolg</translation>
    </message>
    <message>
        <source>Extreme Success</source>
        <translation>Extremer Erfolg</translation>
    </message>
    <message>
        <source>Fumble</source>
        <translation>Patzer</translation>
    </message>
    <message>
        <source>Exceptional Success</source>
        <translation>Außergewöhnlicher Erfolg</translation>
    </message>
    <message>
        <source>Dramatic Failure</source>
        <translation>Dramatischer Fehlschlag</translation>
    </message>
    <message>
        <source>Terrible</source>
        <translation>Katastrophal</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Schwach</translation>
    </message>
    <message>
        <source>Mediocre</source>
        <translation>Mittelmäßig</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Durchschnittlich</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Ordentlich</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Great</source>
        <translation>Großartig</translation>
    </message>
    <message>
        <source>Superb</source>
        <translation>Hervorragend</translation>
    </message>
    <message>
        <source>Fantastic</source>
        <translation>Fantastisch</translation>
    </message>
    <message>
        <source>Epic</source>
        <translation>Episch</translation>
    </message>
    <message>
        <source>Legendary</source>
        <translation>Legendär</translation>
    </message>
    <message>
        <source>Glitch</source>
        <translation>Patzer</translation>
    </message>
    <message>
        <source>Critical Glitch</source>
        <translation>Kritischer Patzer</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt Hilfe zu den Kommandozeilenoptionen an.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt Hilfe einschließlich Qt-spezifischer Optionen an.</translation>
    </message>
</context>
<context>
    <name>ReadyDocuments</name>
    <message>
        <source>Fifth-edition fantasy</source>
        <translation>Fantasy, fünfte Edition</translation>
    </message>
    <message>
        <source>Percentile horror</source>
        <translation>Horror mit Prozentwürfeln</translation>
    </message>
    <message>
        <source>Classic and chronicle d10 pools</source>
        <translation>Klassische und Chronik-d10-Pools</translation>
    </message>
    <message>
        <source>Cyberpunk d6 pools</source>
        <translation>Cyberpunk-d6-Pools</translation>
    </message>
    <message>
        <source>Heist pools: the highest die</source>
        <translation>Coup-Pools: der höchste Würfel</translation>
    </message>
    <message>
        <source>Pulp trait and wild die</source>
        <translation>Pulp: Eigenschafts- und Wildwürfel</translation>
    </message>
    <message>
        <source>Survival pools of sixes</source>
        <translation>Überlebens-Pools mit Sechsen</translation>
    </message>
    <message>
        <source>Fudge dice on the ladder</source>
        <translation>Fudge-Würfel auf der Leiter</translation>
    </message>
    <message>
        <source>2d6 moves</source>
        <translation>2d6-Spielzüge</translation>
    </message>
    <message>
        <source>Modern gothic d10 pools</source>
        <translation>Moderne Gothic-d10-Pools</translation>
    </message>
</context>
<context>
    <name>RecoveryCopy</name>
    <message>
        <source>Unsaved changes are not being kept in case Ambrel stops: %1: %2</source>
        <translation>Ungespeicherte Änderungen werden nicht für den Fall aufbewahrt, dass Ambrel abbricht: %1: %2</translation>
    </message>
</context>
<context>
    <name>RecoveryOffer</name>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Unsaved changes kept after Ambrel did not close normally cannot be read.
They are kept in %1.</source>
        <translation>Ungespeicherte Änderungen, die nach einem nicht normalen Beenden von Ambrel aufbewahrt wurden, können nicht gelesen werden.
Sie liegen in %1.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Ambrel did not close normally. Recover the unsaved changes to %1?</source>
        <translation>Ambrel wurde nicht normal beendet. Die ungespeicherten Änderungen an %1 wiederherstellen?</translation>
    </message>
</context>
<context>
    <name>RollBox</name>
    <message>
        <source>Roll:</source>
        <translation>Wurf:</translation>
    </message>
    <message>
        <source>3d6+2</source>
        <translation>3d6+2</translation>
    </message>
    <message>
        <source>Dice to roll, such as 3d6+2, 4d6k3, d%, 4dF or d10!</source>
        <translation>Zu würfelnde Würfel, z. B. 3d6+2, 4d6k3, d%, 4dF oder d10!</translation>
    </message>
    <message>
        <source>Add as Set</source>
        <translation>Als Satz hinzufügen</translation>
    </message>
    <message>
        <source>Add a roll set made from this notation (Alt+Enter)</source>
        <translation>Würfelsatz aus dieser Notation hinzufügen (Alt+Enter)</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Wurf</translation>
    </message>
</context>
<context>
    <name>RollControls</name>
    <message>
        <source>dFudge</source>
        <translation>dFudge</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Number of sides</source>
        <translation>Anzahl der Seiten</translation>
    </message>
    <message>
        <source>Number of times to roll:</source>
        <translation>Anzahl der Würfe:</translation>
    </message>
    <message>
        <source>Number of times to roll</source>
        <translation>Anzahl der Würfe</translation>
    </message>
    <message>
        <source>Add Rolls</source>
        <translation>Würfe addieren</translation>
    </message>
    <message>
        <source>Multiply Rolls</source>
        <translation>Würfe multiplizieren</translation>
    </message>
    <message>
        <source>Keep highest </source>
        <translation>Nur die höchsten </translation>
    </message>
    <message>
        <source>Number of highest dice to keep</source>
        <translation>Anzahl der höchsten Würfel, die zählen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Konstante</translation>
    </message>
    <message>
        <source>To each die rolled</source>
        <translation>Zu jedem Würfel</translation>
    </message>
    <message>
        <source>When greater than or equal to</source>
        <translation>Wenn größer oder gleich</translation>
    </message>
    <message>
        <source>When less than or equal to</source>
        <translation>Wenn kleiner oder gleich</translation>
    </message>
    <message>
        <source>On double values (d100 only)</source>
        <translation>Bei Pasch (nur d100)</translation>
    </message>
    <message>
        <source>Count each die at or above</source>
        <translation>Jeden Würfel zählen ab</translation>
    </message>
    <message>
        <source>Count two for a die at or above</source>
        <translation>Doppelt zählen ab</translation>
    </message>
    <message>
        <source>Take one away for a die at or below</source>
        <translation>Einen abziehen bis</translation>
    </message>
</context>
<context>
    <name>RollEngine</name>
    <message>
        <source>Open-ended rolls stopped after 10000 extra dice.</source>
        <translation>Offene Würfe nach 10000 zusätzlichen Würfeln abgebrochen.</translation>
    </message>
    <message>
        <source>Roll stopped before its last die.</source>
        <translation>Wurf vor seinem letzten Würfel abgebrochen.</translation>
    </message>
    <message>
        <source>This roll keeps too many dice to show its running total; nothing was rolled. Test Roll can roll it.</source>
        <translation>Dieser Wurf behält zu viele Würfel, um seine laufende Summe zu zeigen; es wurde nicht gewürfelt. Mit Testwurf lässt er sich würfeln.</translation>
    </message>
    <message>
        <source>Roll #%1: %2    Total: %3</source>
        <translation>Wurf #%1: %2    Summe: %3</translation>
    </message>
    <message>
        <source>New Roll: %1 (%2)</source>
        <translation>Neuer Wurf: %1 (%2)</translation>
    </message>
    <message>
        <source>Subtotal: %1</source>
        <translation>Zwischensumme: %1</translation>
    </message>
    <message>
        <source>Kept: %1</source>
        <translation>Behalten: %1</translation>
    </message>
    <message>
        <source>Dropped: %1</source>
        <translation>Verworfen: %1</translation>
    </message>
    <message>
        <source>Highest: %1</source>
        <translation>Höchster: %1</translation>
    </message>
    <message>
        <source>Lowest: %1</source>
        <translation>Niedrigster: %1</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Summe: %1</translation>
    </message>
    <message>
        <source>rerolled %1</source>
        <translation>neu gewürfelt nach %1</translation>
    </message>
    <message>
        <source>raised from %1</source>
        <translation>angehoben von %1</translation>
    </message>
    <message>
        <source>lowered from %1</source>
        <translation>gesenkt von %1</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>success, counts 2</source>
        <translation>Erfolg, zählt doppelt</translation>
    </message>
    <message>
        <source>takes a success away</source>
        <translation>nimmt einen Erfolg weg</translation>
    </message>
    <message>
        <source>Successes: %1</source>
        <translation>Erfolge: %1</translation>
    </message>
    <message>
        <source>Outcome: %1</source>
        <translation>Ausgang: %1</translation>
    </message>
    <message>
        <source>The total wrapped past 32 bits, as a file keeps it: the dice come to %1.</source>
        <translation>Die Summe ist über 32 Bit hinaus übergelaufen, wie eine Datei sie speichert: Die Würfel ergeben %1.</translation>
    </message>
    <message>
        <source>The total wrapped past 32 bits, as a file keeps it: the dice come to a number beyond 64 bits.</source>
        <translation>Die Summe ist über 32 Bit hinaus übergelaufen, wie eine Datei sie speichert: Die Würfel ergeben eine Zahl jenseits von 64 Bit.</translation>
    </message>
    <message>
        <source>adds a die</source>
        <translation>fügt einen Würfel hinzu</translation>
    </message>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
</context>
<context>
    <name>RollListModel</name>
    <message>
        <source>Dice Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <source>Last Result</source>
        <translation>Letztes Ergebnis</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
</context>
<context>
    <name>RollPropertyPage</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Roll Name:</source>
        <translation>Name des Wurfs:</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Multiple Rolls</source>
        <translation>Mehrere Würfe</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Konstante</translation>
    </message>
    <message>
        <source>Open Ended</source>
        <translation>Offene Würfe</translation>
    </message>
    <message>
        <source>Count Successes</source>
        <translation>Erfolge zählen</translation>
    </message>
    <message>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <source>Type a set the other pages cannot say: several terms, keep lowest, drops, rerolls, minimums. Text here decides the set.</source>
        <translation>Hier einen Satz eingeben, den die anderen Seiten nicht ausdrücken können: mehrere Terme, niedrigste behalten, verwerfen, neu würfeln, Mindestwerte. Text hier bestimmt den Satz.</translation>
    </message>
</context>
<context>
    <name>SetClipboard</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>TestRoll</name>
    <message>
        <source>Rolling 10,000 times...</source>
        <translation>Es wird 10.000-mal gewürfelt...</translation>
    </message>
    <message>
        <source>%1 of the %2 rolls stopped after 10000 extra dice.</source>
        <translation>Bei %1 der %2 Würfe wurde nach 10000 zusätzlichen Würfeln abgebrochen.</translation>
    </message>
    <message>
        <source>The mean of the rolls is: %1</source>
        <translation>Der Mittelwert der Würfe ist: %1</translation>
    </message>
    <message>
        <source>Totals of this set can pass 32 bits (2147483647) and wrap around, as a file keeps them: the mean is of the wrapped totals.</source>
        <translation>Summen dieses Satzes können 32 Bit (2147483647) überschreiten und laufen dann über, wie eine Datei sie speichert: Der Mittelwert gilt für die übergelaufenen Summen.</translation>
    </message>
</context>
<context>
    <name>TestRollResultsBox</name>
    <message>
        <source>Results: %1 (%2)</source>
        <translation>Ergebnisse: %1 (%2)</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Standardabweichung:</translation>
    </message>
    <message>
        <source>%1 rolls</source>
        <translation>%1 Würfe</translation>
    </message>
    <message>
        <source>Rolls:</source>
        <translation>Würfe:</translation>
    </message>
    <message>
        <source>Exact mean: computing...</source>
        <translation>Genauer Mittelwert: wird berechnet...</translation>
    </message>
    <message>
        <source>Sampled mean:</source>
        <translation>Mittelwert der Würfe:</translation>
    </message>
    <message>
        <source>Exact mean:</source>
        <translation>Genauer Mittelwert:</translation>
    </message>
    <message>
        <source>&amp;Show Details...</source>
        <translation>&amp;Details anzeigen...</translation>
    </message>
    <message>
        <source>&amp;Hide Details...</source>
        <translation>&amp;Details ausblenden...</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>exakt</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>nicht bekannt</translation>
    </message>
    <message>
        <source>Totals rolled</source>
        <translation>Gewürfelte Summen</translation>
    </message>
    <message>
        <source>How often each total came up in %1: from %2 to %3, mean %4</source>
        <translation>Wie oft jede Summe in %1 fiel: von %2 bis %3, Mittelwert %4</translation>
    </message>
</context>
<context>
    <name>TypedNotation</name>
    <message>
        <source>Expected &quot;)&quot;</source>
        <translation>&quot;)&quot; erwartet</translation>
    </message>
    <message>
        <source>Expected a die such as &quot;d6&quot;</source>
        <translation>Würfel erwartet, z. B. &quot;d6&quot;</translation>
    </message>
    <message>
        <source>Expected the number of sides after &quot;d&quot;</source>
        <translation>Anzahl der Seiten nach &quot;d&quot; erwartet</translation>
    </message>
    <message>
        <source>&quot;*&quot; and &quot;Keep&quot; cannot be used together</source>
        <translation>&quot;*&quot; und &quot;Keep&quot; können nicht zusammen verwendet werden</translation>
    </message>
    <message>
        <source>Unexpected &quot;%1&quot;</source>
        <translation>Unerwartetes Zeichen &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The constant</source>
        <translation>Die Konstante</translation>
    </message>
    <message>
        <source>Expected a number after &quot;%1&quot;</source>
        <translation>Zahl nach &quot;%1&quot; erwartet</translation>
    </message>
    <message>
        <source>The constant must be between -2147483648 and 2147483647</source>
        <translation>Die Konstante muss zwischen -2147483648 und 2147483647 liegen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>&quot;%1&quot; ist doppelt angegeben</translation>
    </message>
    <message>
        <source>%1 (column %2).</source>
        <translation>%1 (Spalte %2).</translation>
    </message>
    <message>
        <source>A set may have at most 100 terms</source>
        <translation>Ein Satz darf höchstens 100 Terme haben</translation>
    </message>
    <message>
        <source>Expected &quot;(&quot;</source>
        <translation>&quot;(&quot; erwartet</translation>
    </message>
    <message>
        <source>Expected &quot;,&quot; or &quot;)&quot;</source>
        <translation>&quot;,&quot; oder &quot;)&quot; erwartet</translation>
    </message>
    <message>
        <source>The number must be between -2147483648 and 2147483647</source>
        <translation>Die Zahl muss zwischen -2147483648 und 2147483647 liegen</translation>
    </message>
    <message>
        <source>The number of dice must be between 1 and 1000000</source>
        <translation>Die Anzahl der Würfel muss zwischen 1 und 1000000 liegen</translation>
    </message>
    <message>
        <source>The number of sides must be between 1 and 1000000</source>
        <translation>Die Anzahl der Seiten muss zwischen 1 und 1000000 liegen</translation>
    </message>
    <message>
        <source>&quot;*&quot; and &quot;%1&quot; cannot be used together</source>
        <translation>&quot;*&quot; und &quot;%1&quot; können nicht zusammen verwendet werden</translation>
    </message>
    <message>
        <source>The count after &quot;%1&quot; must be between 1 and 1000000</source>
        <translation>Die Anzahl nach &quot;%1&quot; muss zwischen 1 und 1000000 liegen</translation>
    </message>
    <message>
        <source>A threshold must be between 0 and 1000000</source>
        <translation>Ein Schwellenwert muss zwischen 0 und 1000000 liegen</translation>
    </message>
    <message>
        <source>The reroll range ends before it starts</source>
        <translation>Der Bereich zum Neuwürfeln endet vor seinem Anfang</translation>
    </message>
    <message>
        <source>Expected &quot;Lowest&quot; or &quot;Highest&quot; after &quot;Drop&quot;</source>
        <translation>&quot;Lowest&quot; oder &quot;Highest&quot; nach &quot;Drop&quot; erwartet</translation>
    </message>
    <message>
        <source>Keeping or dropping dice adds the dice kept: it cannot go with &quot;*&quot;</source>
        <translation>Behalten oder Verwerfen addiert die behaltenen Würfel: das geht nicht mit &quot;*&quot;</translation>
    </message>
    <message>
        <source>&quot;Min&quot; is more than &quot;Max&quot;</source>
        <translation>&quot;Min&quot; ist größer als &quot;Max&quot;</translation>
    </message>
    <message>
        <source>The die shows no value in the reroll range</source>
        <translation>Der Würfel zeigt keinen Wert im Bereich zum Neuwürfeln</translation>
    </message>
    <message>
        <source>A reroll of every value the die shows would never end</source>
        <translation>Jeden Wert des Würfels neu zu würfeln würde nie enden</translation>
    </message>
    <message>
        <source>Counting successes cannot go with keeping, dropping or &quot;*&quot;</source>
        <translation>Erfolge zählen geht nicht mit Behalten, Verwerfen oder &quot;*&quot;</translation>
    </message>
    <message>
        <source>Counting successes cannot go with &quot;Lo&quot; or &quot;Dbls&quot;</source>
        <translation>Erfolge zählen geht nicht mit &quot;Lo&quot; oder &quot;Dbls&quot;</translation>
    </message>
    <message>
        <source>The die shows no value that counts</source>
        <translation>Der Würfel zeigt keinen Wert, der zählt</translation>
    </message>
    <message>
        <source>&quot;Twice&quot; must be among the values that count</source>
        <translation>&quot;Twice&quot; muss unter den zählenden Werten liegen</translation>
    </message>
    <message>
        <source>&quot;Cancel&quot; must be below the values that count</source>
        <translation>&quot;Cancel&quot; muss unter den zählenden Werten liegen</translation>
    </message>
    <message>
        <source>The die shows no value that cancels</source>
        <translation>Der Würfel zeigt keinen Wert, der Erfolge wegnimmt</translation>
    </message>
    <message>
        <source>The band ends before it starts</source>
        <translation>Der Bereich endet vor seinem Anfang</translation>
    </message>
    <message>
        <source>Expected a word for the band, such as &quot;Success&quot;</source>
        <translation>Wort für den Bereich erwartet, z. B. &quot;Success&quot;</translation>
    </message>
    <message>
        <source>A set may have at most 100 bands</source>
        <translation>Ein Satz darf höchstens 100 Bereiche haben</translation>
    </message>
    <message>
        <source>The number of dice</source>
        <translation>Die Anzahl der Würfel</translation>
    </message>
    <message>
        <source>The number of sides</source>
        <translation>Die Anzahl der Seiten</translation>
    </message>
    <message>
        <source>The number of dice to keep</source>
        <translation>Die Anzahl der behaltenen Würfel</translation>
    </message>
    <message>
        <source>The threshold of &quot;Hi&quot;</source>
        <translation>Die Schwelle von &quot;Hi&quot;</translation>
    </message>
    <message>
        <source>The threshold of &quot;Lo&quot;</source>
        <translation>Die Schwelle von &quot;Lo&quot;</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is out of range (column %3). %4</source>
        <translation>%1 &quot;%2&quot; liegt außerhalb des Bereichs (Spalte %3). %4</translation>
    </message>
    <message>
        <source>Expected a band such as &quot;10+&quot;, or a word the dice say such as &quot;Critical Success&quot;</source>
        <translation>Bereich wie &quot;10+&quot; oder ein Wort der Würfel wie &quot;Critical Success&quot; erwartet</translation>
    </message>
    <message>
        <source>&quot;Botch&quot; and &quot;Glitch&quot; go with dice that count successes</source>
        <translation>&quot;Botch&quot; und &quot;Glitch&quot; gehören zu Würfeln, die Erfolge zählen</translation>
    </message>
    <message>
        <source>Expected &quot;Add&quot; and a number after &quot;Pairs&quot;</source>
        <translation>&quot;Add&quot; und eine Zahl nach &quot;Pairs&quot; erwartet</translation>
    </message>
    <message>
        <source>&quot;Twice&quot;, &quot;Cancel&quot; and &quot;Pairs&quot; go with &quot;Count&quot;</source>
        <translation>&quot;Twice&quot;, &quot;Cancel&quot; und &quot;Pairs&quot; gehören zu &quot;Count&quot;</translation>
    </message>
    <message>
        <source>&quot;Pairs&quot; must be among the values that count</source>
        <translation>&quot;Pairs&quot; muss unter den zählenden Werten liegen</translation>
    </message>
    <message>
        <source>&quot;Pairs&quot; cannot go with dice that add dice</source>
        <translation>&quot;Pairs&quot; geht nicht mit Würfeln, die Würfel hinzufügen</translation>
    </message>
</context>
<context>
    <name>TypedOddsLine</name>
    <message>
        <source>%1: mean %2, %3–%4</source>
        <translation>%1: Mittelwert %2, %3–%4</translation>
    </message>
    <message>
        <source>%1: mean %2</source>
        <translation>%1: Mittelwert %2</translation>
    </message>
    <message>
        <source>%1; at least %2: %3</source>
        <translation>%1; mindestens %2: %3</translation>
    </message>
    <message>
        <source>%1 (estimated)</source>
        <translation>%1 (geschätzt)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Seed the dice with N (0 to 4294967295).</source>
        <translation>Startwert N (0 bis 4294967295) für die Würfel setzen.</translation>
    </message>
    <message>
        <source>Print the list of FILE to the default printer and exit.</source>
        <translation>Die Liste in FILE auf dem Standarddrucker drucken und beenden.</translation>
    </message>
    <message>
        <source>Print the list of FILE to PRINTER, or to a PDF file when PRINTER ends in .pdf, and exit.</source>
        <translation>Die Liste in FILE auf PRINTER drucken, oder in eine PDF-Datei, wenn PRINTER auf .pdf endet, und beenden.</translation>
    </message>
    <message>
        <source>Ambrel, a dice roller for tabletop games.</source>
        <translation>Ambrel, ein Würfelprogramm für Brett- und Rollenspiele.</translation>
    </message>
    <message>
        <source>An Ambrel document (.amb) to open.</source>
        <translation>Ein zu öffnendes Ambrel-Dokument (.amb).</translation>
    </message>
    <message>
        <source>no printer named %1</source>
        <translation>kein Drucker namens %1</translation>
    </message>
    <message>
        <source>no default printer</source>
        <translation>kein Standarddrucker</translation>
    </message>
    <message>
        <source>printing %1 failed</source>
        <translation>Drucken von %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>give at most one FILE</source>
        <translation>höchstens eine Datei (FILE) angeben</translation>
    </message>
    <message>
        <source>--seed needs a number from 0 to 4294967295</source>
        <translation>--seed braucht eine Zahl von 0 bis 4294967295</translation>
    </message>
    <message>
        <source>--print and --print-to need a FILE</source>
        <translation>--print und --print-to brauchen eine Datei (FILE)</translation>
    </message>
</context>
</TS>
