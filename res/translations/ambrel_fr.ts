<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CAboutBox</name>
    <message>
        <source>About Ambrel</source>
        <translation>À propos d&apos;Ambrel</translation>
    </message>
    <message>
        <source>Ambrel Version %1</source>
        <translation>Ambrel version %1</translation>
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
        <translation>Ajouter un jet de dés</translation>
    </message>
    <message>
        <source>Roll Name</source>
        <translation>Nom du jet</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Constant Value</source>
        <translation>Valeur constante</translation>
    </message>
    <message>
        <source>Multiple Rolls</source>
        <translation>Jets multiples</translation>
    </message>
    <message>
        <source>Open-Ended Rolls: Re-Roll and Add</source>
        <translation>Jets ouverts&#xa0;: relancer et ajouter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Dice Notation</source>
        <translation>Notation des dés</translation>
    </message>
    <message>
        <source>Count Successes</source>
        <translation>Compter les réussites</translation>
    </message>
</context>
<context>
    <name>CAmbrelView</name>
    <message>
        <source>Rolling...</source>
        <translation>Jet en cours...</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Modifier %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Renommer %1</translation>
    </message>
    <message>
        <source>Roll Sets</source>
        <translation>Séries de dés</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Créer un nouveau document
Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ouvrir un document existant
Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Enregistrer le document actif
Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Enregistrer le document actif sous un nouveau nom
Enregistrer sous</translation>
    </message>
    <message>
        <source>Save &amp;Transcript As...</source>
        <translation>Enregistrer le &amp;journal sous...</translation>
    </message>
    <message>
        <source>Save the transcript of the rolls to a text file
Save Transcript</source>
        <translation>Enregistrer le journal des jets dans un fichier texte
Enregistrer le journal</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Imprimer le document actif
Imprimer</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>&amp;Aperçu avant impression</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Afficher les pages entières
Aperçu avant impression</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>&amp;Configuration de l&apos;impression...</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Changer l&apos;imprimante et les options d&apos;impression
Configuration de l&apos;impression</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Quitter l&apos;application&#xa0;; propose d&apos;enregistrer les documents
Quitter</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Annuler la dernière action
Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Rétablir l&apos;action annulée
Rétablir</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Couper la sélection et la placer dans le Presse-papiers
Couper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copier la sélection et la placer dans le Presse-papiers
Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Insérer le contenu du Presse-papiers
Coller</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Add a new Die Roll Set</source>
        <translation>Ajouter une nouvelle série de dés</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Delete the currently selected dice set</source>
        <translation>Supprimer la série de dés sélectionnée</translation>
    </message>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>Roll the selected dice sets into the transcript</source>
        <translation>Lancer les séries de dés sélectionnées dans le journal</translation>
    </message>
    <message>
        <source>&amp;Test Roll</source>
        <translation>Jet d&apos;&amp;essai</translation>
    </message>
    <message>
        <source>Roll this combination 10,000 times and provide statistics.</source>
        <translation>Lancer cette combinaison 10&#xa0;000 fois et en donner les statistiques.</translation>
    </message>
    <message>
        <source>&amp;Odds...</source>
        <translation>&amp;Probabilités...</translation>
    </message>
    <message>
        <source>&amp;Large Icons</source>
        <translation>&amp;Grandes icônes</translation>
    </message>
    <message>
        <source>Show the dice sets using large icons</source>
        <translation>Afficher les séries de dés en grandes icônes</translation>
    </message>
    <message>
        <source>Small &amp;Icons</source>
        <translation>&amp;Petites icônes</translation>
    </message>
    <message>
        <source>Show the dice sets using small icons</source>
        <translation>Afficher les séries de dés en petites icônes</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Show a list of the dice sets</source>
        <translation>Afficher la liste des séries de dés</translation>
    </message>
    <message>
        <source>&amp;Detailed List</source>
        <translation>Liste &amp;détaillée</translation>
    </message>
    <message>
        <source>Show a detailed listing of the dice sets</source>
        <translation>Afficher la liste détaillée des séries de dés</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <source>Sort the dice sets by their names</source>
        <translation>Trier les séries de dés par nom</translation>
    </message>
    <message>
        <source>N&amp;otation</source>
        <translation>N&amp;otation</translation>
    </message>
    <message>
        <source>Sort the dice sets by their notation</source>
        <translation>Trier les séries de dés par notation</translation>
    </message>
    <message>
        <source>&amp;Last Result</source>
        <translation>&amp;Dernier résultat</translation>
    </message>
    <message>
        <source>Sort the dice sets by their last results</source>
        <translation>Trier les séries de dés par dernier résultat</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Afficher ou masquer la barre d&apos;outils
Barre d&apos;outils</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Barre d&apos;é&amp;tat</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Afficher ou masquer la barre d&apos;état
Barre d&apos;état</translation>
    </message>
    <message>
        <source>&amp;About Ambrel...</source>
        <translation>À &amp;propos d&apos;Ambrel...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Afficher les informations, la version et le copyright du programme
À propos</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>Volet suivant</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Passer au volet suivant de la fenêtre
Volet suivant</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>Volet précédent</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Revenir au volet précédent de la fenêtre
Volet précédent</translation>
    </message>
    <message>
        <source>Roll Box</source>
        <translation>Zone de jet</translation>
    </message>
    <message>
        <source>Type dice to roll, such as 3d6+2</source>
        <translation>Saisir les dés à lancer, par exemple 3d6+2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Ouvrir ce document</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Dice</source>
        <translation>Dé&amp;s</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>S&amp;ort By</source>
        <translation>T&amp;rier par</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>%1[*] - Ambrel</source>
        <translation>%1[*] - Ambrel</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Fichier récent</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1&#xa0;?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since it was opened. Save anyway?</source>
        <translation>%1 a été modifié par un autre programme depuis son ouverture. Enregistrer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Save Transcript As</source>
        <translation>Enregistrer le journal sous</translation>
    </message>
    <message>
        <source>Transcript.txt</source>
        <translation>Journal.txt</translation>
    </message>
    <message>
        <source>Failed to save the transcript.</source>
        <translation>Impossible d&apos;enregistrer le journal.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Ajouter %1</translation>
    </message>
    <message>
        <source>Cut %1</source>
        <translation>Couper %1</translation>
    </message>
    <message>
        <source>Paste %1</source>
        <translation>Coller %1</translation>
    </message>
    <message>
        <source>Show the odds of every total of the selected dice sets, side by side</source>
        <translation>Afficher côte à côte les probabilités de chaque total des séries de dés sélectionnées</translation>
    </message>
    <message>
        <source>Select at most %1 sets to compare their odds; %2 are selected.</source>
        <translation>Sélectionnez au plus %1 séries pour comparer leurs probabilités&#xa0;; %2 sont sélectionnées.</translation>
    </message>
    <message>
        <source>%1 holds options of a newer version of Ambrel, which this one does not understand: its sets roll as their nearest classic sets, and saving it here drops those options.</source>
        <translation>%1 contient des options d’une version plus récente d’Ambrel, que celle-ci ne comprend pas&#xa0;: ses séries se lancent comme les séries classiques les plus proches, et l’enregistrer ici supprime ces options.</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Enregistrer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>The last save of %1 was interrupted, and the file holds part of the old sets and part of the new. Restore the sets from before that save?</source>
        <translation>Le dernier enregistrement de %1 a été interrompu, et le fichier contient en partie les anciennes séries et en partie les nouvelles. Restaurer les séries d&apos;avant cet enregistrement&#xa0;?</translation>
    </message>
    <message>
        <source>They are kept in %1.</source>
        <translation>Elles sont conservées dans %1.</translation>
    </message>
    <message>
        <source>Dice &amp;Notation</source>
        <translation>&amp;Notation des dés</translation>
    </message>
    <message>
        <source>Show how to type dice, with examples to roll
Dice Notation</source>
        <translation>Montrer comment écrire les dés, avec des exemples à lancer
Notation des dés</translation>
    </message>
    <message>
        <source>CSV Roll Logs (*.csv)</source>
        <translation>Journaux de jets CSV (*.csv)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>New from Te&amp;mplate...</source>
        <translation>Nouveau depuis un &amp;modèle...</translation>
    </message>
    <message>
        <source>Start a document from the ready sets of a game system
New from Template</source>
        <translation>Commencer un document avec les séries prêtes d’un système de jeu
Nouveau depuis un modèle</translation>
    </message>
    <message>
        <source>No ready documents were found.</source>
        <translation>Aucun document prêt n’a été trouvé.</translation>
    </message>
    <message>
        <source>New from Template</source>
        <translation>Nouveau depuis un modèle</translation>
    </message>
    <message>
        <source>The ready sets of a game system, as a new document:</source>
        <translation>Les séries prêtes d’un système de jeu, en nouveau document&#xa0;:</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Impossible d&apos;ouvrir le document.</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Format de fichier inattendu.</translation>
    </message>
    <message>
        <source>Ambrel Files (*.amb *.AMB);;All Files (*)</source>
        <translation>Fichiers Ambrel (*.amb *.AMB);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>CResultView</name>
    <message>
        <source>Transcript</source>
        <translation>Journal</translation>
    </message>
</context>
<context>
    <name>CRollPropertySheet</name>
    <message>
        <source>Dice Roll Set Properties</source>
        <translation>Propriétés de la série de dés</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>Pages de propriétés</translation>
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
        <translation>Total</translation>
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
        <translation>%1 séries de dés</translation>
    </message>
    <message>
        <source>Change View</source>
        <translation>Changer l&apos;affichage</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Format de fichier inattendu.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Impossible d&apos;ouvrir le document.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>Impossible d&apos;enregistrer le document.</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>N&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>In use by another program; try again</source>
        <translation>Utilisé par un autre programme&#xa0;; réessayez</translation>
    </message>
    <message>
        <source>It may hold the sets of %1 from before an interrupted save.</source>
        <translation>Il contient peut-être les séries de %1 d&apos;avant un enregistrement interrompu.</translation>
    </message>
    <message>
        <source>The sets from before that save are kept in %1.</source>
        <translation>Les séries d&apos;avant cet enregistrement sont conservées dans %1.</translation>
    </message>
    <message>
        <source>The last save of this document was interrupted, and the file holds part of the old sets and part of the new.</source>
        <translation>Le dernier enregistrement de ce document a été interrompu, et le fichier contient en partie les anciennes séries et en partie les nouvelles.</translation>
    </message>
</context>
<context>
    <name>FieldValidation</name>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Veuillez entrer un entier positif.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Veuillez entrer un entier compris entre %1 et %2.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Veuillez entrer au plus %1 caractères.</translation>
    </message>
</context>
<context>
    <name>LockKeyPanes</name>
    <message>
        <source>CAP</source>
        <translation>MAJ</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>DÉF</translation>
    </message>
</context>
<context>
    <name>LongWork</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>par exemple 2d20kl1, 1d8+2d6+3 ou 4d6 Drop Lowest 1</translation>
    </message>
    <message>
        <source>Dice notation</source>
        <translation>Notation des dés</translation>
    </message>
    <message>
        <source>Reads as: %1</source>
        <translation>Se lit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Leave empty to use the other choices.</source>
        <translation>Laisser vide pour utiliser les autres choix.</translation>
    </message>
</context>
<context>
    <name>NotationHelp</name>
    <message>
        <source>Dice Notation</source>
        <translation>Notation des dés</translation>
    </message>
    <message>
        <source>Type dice in the Roll box on the tool bar (Ctrl+L) and press Enter to roll them into the transcript; Alt+Enter or Add as Set makes a roll set of them. Click an example to put it in the Roll box.</source>
        <translation>Tapez des dés dans la zone de jet de la barre d’outils (Ctrl+L) et appuyez sur Entrée pour les lancer dans le journal&#xa0;; Alt+Entrée ou «&#xa0;Ajouter comme série&#xa0;» en fait une série de dés. Cliquez sur un exemple pour le placer dans la zone de jet.</translation>
    </message>
    <message>
        <source>Letters may be upper or lower case, and blanks may go between the parts. The rules after the die may come in any order. A text that cannot be read is refused with what was expected and the column where, in the status bar.</source>
        <translation>Les lettres peuvent être majuscules ou minuscules, et des espaces peuvent séparer les parties. Les règles qui suivent le dé peuvent venir dans n’importe quel ordre. Un texte illisible est refusé&#xa0;; la barre d’état dit ce qui était attendu et à quelle colonne.</translation>
    </message>
    <message>
        <source>Three six-sided dice, and 2 added to the total; 3d6-2 takes 2 away.</source>
        <translation>Trois dés à six faces, et 2 ajouté au total&#xa0;; 3d6-2 retire 2.</translation>
    </message>
    <message>
        <source>One die of twenty sides. Any number of sides from 1 to 1000000 may follow the &quot;d&quot;.</source>
        <translation>Un dé à vingt faces. Tout nombre de faces de 1 à 1000000 peut suivre le «&#xa0;d&#xa0;».</translation>
    </message>
    <message>
        <source>A d100.</source>
        <translation>Un d100.</translation>
    </message>
    <message>
        <source>Four Fudge dice, each -1, 0 or +1.</source>
        <translation>Quatre dés Fudge, chacun -1, 0 ou +1.</translation>
    </message>
    <message>
        <source>Four d6, keeping the highest three (also 4d6kh3 or 4d6 Keep 3).</source>
        <translation>Quatre d6 dont on garde les trois plus hauts (aussi 4d6kh3 ou 4d6 Keep 3).</translation>
    </message>
    <message>
        <source>Three d6 multiplied together instead of added.</source>
        <translation>Trois d6 multipliés entre eux au lieu d’être additionnés.</translation>
    </message>
    <message>
        <source>Two d6 with 1 added to each die.</source>
        <translation>Deux d6, avec 1 ajouté à chaque dé.</translation>
    </message>
    <message>
        <source>Open-ended: a die at its top face throws one more die, which is added.</source>
        <translation>Ouvert&#xa0;: un dé sur sa face la plus haute lance un dé de plus, qui est ajouté.</translation>
    </message>
    <message>
        <source>Open-ended high and low: every die of 96 or more throws one more die; a first die of 5 or less throws one more, and the dice after it are subtracted.</source>
        <translation>Ouvert vers le haut et vers le bas&#xa0;: tout dé de 96 ou plus lance un dé de plus&#xa0;; un premier dé de 5 ou moins en lance un de plus, et les dés suivants sont retranchés.</translation>
    </message>
    <message>
        <source>A d100 whose doubles (11, 22, ...) throw one more die.</source>
        <translation>Un d100 dont les doubles (11, 22, ...) lancent un dé de plus.</translation>
    </message>
    <message>
        <source>Five d10, each with 2 added, open-ended at 10, keeping the highest three.</source>
        <translation>Cinq d10, chacun avec 2 ajouté, ouverts à 10, dont on garde les trois plus hauts.</translation>
    </message>
    <message>
        <source>Two d20, keeping the lowest (also 2d20 Keep Lowest 1).</source>
        <translation>Deux d20, en gardant le plus bas (aussi 2d20 Keep Lowest 1).</translation>
    </message>
    <message>
        <source>Four d6, dropping the lowest (also 4d6 Drop Lowest 1; dh1 drops the highest).</source>
        <translation>Quatre d6, en écartant le plus bas (aussi 4d6 Drop Lowest 1&#xa0;; dh1 écarte le plus haut).</translation>
    </message>
    <message>
        <source>Several kinds of dice in one roll, each term with its own rules; d20 - d4 takes a term away.</source>
        <translation>Plusieurs sortes de dés dans un jet, chaque terme avec ses règles&#xa0;; d20 - d4 retranche un terme.</translation>
    </message>
    <message>
        <source>The higher of two open-ended dice (Lowest() takes the lower).</source>
        <translation>Le plus haut de deux dés ouverts (Lowest() prend le plus bas).</translation>
    </message>
    <message>
        <source>Two d6, each showing 1 or 2 thrown again once (also 2d6 Reroll 1-2 Once).</source>
        <translation>Deux d6, chacun montrant 1 ou 2 relancé une fois (aussi 2d6 Reroll 1-2 Once).</translation>
    </message>
    <message>
        <source>A d20 thrown again until it shows more than 1 (also d20 Reroll 1 Always).</source>
        <translation>Un d20 relancé jusqu’à montrer plus de 1 (aussi d20 Reroll 1 Always).</translation>
    </message>
    <message>
        <source>A d20 that counts at least 10 (also d20 Min 10; Max 5 counts at most 5).</source>
        <translation>Un d20 qui compte au moins 10 (aussi d20 Min 10&#xa0;; Max 5 compte au plus 5).</translation>
    </message>
    <message>
        <source>A pool: eight d10, counting the dice of 6 or more (also 8d10 Count &gt;= 6; Twice &gt;= 10 counts a 10 as two).</source>
        <translation>Une réserve&#xa0;: huit d10, en comptant les dés de 6 ou plus (aussi 8d10 Count &gt;= 6&#xa0;; Twice &gt;= 10 compte un 10 double).</translation>
    </message>
    <message>
        <source>A pool whose dice of 1 each take a success away (also Cancel &lt;= 1).</source>
        <translation>Une réserve où chaque 1 retire une réussite (aussi Cancel &lt;= 1).</translation>
    </message>
    <message>
        <source>A pool whose tens each add one more die to it.</source>
        <translation>Une réserve où chaque 10 ajoute un dé.</translation>
    </message>
    <message>
        <source>Words for bands of totals: the roll says which, and the odds give each one&apos;s chance.</source>
        <translation>Des mots pour des plages de totaux&#xa0;: le jet dit lequel, et les probabilités donnent la chance de chacun.</translation>
    </message>
    <message>
        <source>A pool counting the dice of 5 or 6 (Count &lt;= 2 counts the dice of 2 or less).</source>
        <translation>Une réserve qui compte les dés de 5 ou 6 (Count &lt;= 2 compte les dés de 2 ou moins).</translation>
    </message>
    <message>
        <source>A pool where every two dice of 10 add two more successes: two tens count four.</source>
        <translation>Une réserve où chaque paire de dés à 10 ajoute deux succès&#xa0;: deux 10 comptent quatre.</translation>
    </message>
</context>
<context>
    <name>NumberBox</name>
    <message>
        <source>One more</source>
        <translation>Un de plus</translation>
    </message>
    <message>
        <source>One less</source>
        <translation>Un de moins</translation>
    </message>
</context>
<context>
    <name>Odds</name>
    <message>
        <source>it takes longer than the five seconds allowed</source>
        <translation>le calcul prendrait plus que les cinq secondes autorisées</translation>
    </message>
    <message>
        <source>it needs more than the 256 MB of memory allowed</source>
        <translation>le calcul demanderait plus que les 256&#xa0;Mo de mémoire autorisés</translation>
    </message>
    <message>
        <source>its totals spread over more values than Ambrel can hold</source>
        <translation>ses totaux s&apos;étendent sur plus de valeurs qu&apos;Ambrel ne peut en stocker</translation>
    </message>
    <message>
        <source>its dice have more sides than Ambrel can go through one by one</source>
        <translation>ses dés ont plus de faces qu&apos;Ambrel ne peut en parcourir une à une</translation>
    </message>
    <message>
        <source>its dice have more sides than Ambrel can hold totals for</source>
        <translation>ses dés ont trop de faces pour qu&apos;Ambrel puisse en stocker les totaux</translation>
    </message>
    <message>
        <source>its chains of open-ended rolls reach the limit of 10,000 extra dice only some of the time</source>
        <translation>ses chaînes de jets ouverts n&apos;atteignent que parfois la limite de 10&#xa0;000 dés supplémentaires</translation>
    </message>
    <message>
        <source>its dice have more values than Ambrel can hold totals for</source>
        <translation>ses dés ont trop de valeurs pour qu&apos;Ambrel puisse en stocker les totaux</translation>
    </message>
    <message>
        <source>it keeps too many dice of too many values to compute within the time allowed</source>
        <translation>elle garde trop de dés ayant trop de valeurs pour être calculée dans le temps imparti</translation>
    </message>
    <message>
        <source>its products take more values than Ambrel can go through</source>
        <translation>ses produits prennent plus de valeurs qu&apos;Ambrel ne peut en parcourir</translation>
    </message>
    <message>
        <source>its products take more values than Ambrel can hold</source>
        <translation>ses produits prennent plus de valeurs qu&apos;Ambrel ne peut en stocker</translation>
    </message>
    <message>
        <source>The odds of this set cannot be computed exactly: %1.</source>
        <translation>Les probabilités de cette série de dés ne peuvent pas être calculées exactement&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Calcul interrompu.</translation>
    </message>
    <message>
        <source>it needs more memory than there is</source>
        <translation>la mémoire disponible ne suffit pas</translation>
    </message>
    <message>
        <source>its dice and the 10,000 extra dice are more than Ambrel can count</source>
        <translation>ses dés et les 10&#xa0;000 dés supplémentaires sont plus qu&apos;Ambrel ne peut compter</translation>
    </message>
    <message>
        <source>Ambrel does not compute keeping the highest dice under the doubles rule</source>
        <translation>Ambrel ne calcule pas la conservation des dés les plus hauts sous la règle des doubles</translation>
    </message>
    <message>
        <source>its totals take more values than Ambrel can go through</source>
        <translation>ses totaux prennent plus de valeurs qu&apos;Ambrel ne peut en parcourir</translation>
    </message>
    <message>
        <source>its totals take more values than Ambrel can hold</source>
        <translation>ses totaux prennent plus de valeurs qu&apos;Ambrel ne peut en stocker</translation>
    </message>
    <message>
        <source>Ambrel does not compute open-ended rules or products together with rerolls, minimums or drops</source>
        <translation>Ambrel ne calcule pas les jets ouverts ni les produits avec des relances, des minimums ou des dés écartés</translation>
    </message>
    <message>
        <source>its rerolls may use up the 10,000 extra dice a roll may earn</source>
        <translation>ses relances peuvent épuiser les 10&#xa0;000 dés supplémentaires qu&apos;un jet peut obtenir</translation>
    </message>
    <message>
        <source>It is too large to estimate too: only %1 rolls came within the time allowed, and %2 are needed.</source>
        <translation>Cette série est aussi trop grande pour une estimation&#xa0;: seuls %1 jets ont pu être faits dans le temps permis, et il en faut %2.</translation>
    </message>
    <message>
        <source>its chains of open-ended rolls are too long to follow</source>
        <translation>ses chaînes de jets ouverts sont trop longues pour être suivies</translation>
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
        <translation>Total</translation>
    </message>
    <message>
        <source>Probability</source>
        <translation>Probabilité</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Au moins</translation>
    </message>
    <message>
        <source>At most</source>
        <translation>Au plus</translation>
    </message>
</context>
<context>
    <name>OddsText</name>
    <message>
        <source>%1 beats %2 %3, ties %4, loses %5</source>
        <translation>%1 bat %2 %3, égalité %4, perd %5</translation>
    </message>
    <message>
        <source>%1 against %2: not known</source>
        <translation>%1 contre %2&#xa0;: inconnu</translation>
    </message>
    <message>
        <source>%1 (estimated)</source>
        <translation>%1 (estimé)</translation>
    </message>
</context>
<context>
    <name>OddsWindow</name>
    <message>
        <source>&amp;Exactly</source>
        <translation>E&amp;xactement</translation>
    </message>
    <message>
        <source>At &amp;least</source>
        <translation>Au &amp;moins</translation>
    </message>
    <message>
        <source>At &amp;most</source>
        <translation>Au &amp;plus</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Save Image...</source>
        <translation>&amp;Enregistrer l&apos;image...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Odds: %1 (%2)</source>
        <translation>Probabilités&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>Computing the odds of %1...</source>
        <translation>Calcul des probabilités de %1...</translation>
    </message>
    <message>
        <source>Mean %1   Standard deviation %2   Minimum %3   Median %4   Maximum %5</source>
        <translation>Moyenne %1   Écart type %2   Minimum %3   Médiane %4   Maximum %5</translation>
    </message>
    <message>
        <source>Mean %1   Standard deviation %2</source>
        <translation>Moyenne %1   Écart type %2</translation>
    </message>
    <message>
        <source>Totals %1–%2 shown; the rest together below %3.</source>
        <translation>Totaux %1–%2 affichés&#xa0;; le reste cumulé est inférieur à %3.</translation>
    </message>
    <message>
        <source>The chart shows totals %1–%2, which hold all but less than %3.</source>
        <translation>Le graphique montre les totaux %1–%2&#xa0;; le reste fait moins de %3.</translation>
    </message>
    <message>
        <source>Chains of open-ended rolls are followed until %1 of the probability is left out.</source>
        <translation>Les chaînes de jets ouverts sont suivies jusqu&apos;à ce que la probabilité omise ne soit plus que de %1.</translation>
    </message>
    <message>
        <source>Exactly</source>
        <translation>Exactement</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Au moins</translation>
    </message>
    <message>
        <source>At most</source>
        <translation>Au plus</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2)&#xa0;: %3</translation>
    </message>
    <message>
        <source>Total %1
Exactly %2
At least %3
At most %4</source>
        <translation>Total %1
Exactement %2
Au moins %3
Au plus %4</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>Probabilités</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>PNG Images (*.png);;SVG Images (*.svg)</source>
        <translation>Images PNG (*.png);;Images SVG (*.svg)</translation>
    </message>
    <message>
        <source>Ambrel</source>
        <translation>Ambrel</translation>
    </message>
    <message>
        <source>Failed to save the image.</source>
        <translation>Impossible d&apos;enregistrer l&apos;image.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>C&amp;ible&#xa0;:</translation>
    </message>
    <message>
        <source>DC %1</source>
        <translation>DD %1</translation>
    </message>
    <message>
        <source>Estimated from %1 rolls: mean %2 ± %3   Standard deviation %4   Median %5</source>
        <translation>Estimé sur %1 jets&#xa0;: moyenne %2 ± %3   Écart type %4   Médiane %5</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>%1 (%2): %3, estimated from %4 rolls</source>
        <translation>%1 (%2)&#xa0;: %3, estimé sur %4 jets</translation>
    </message>
    <message>
        <source>Estimated from %1 rolls: mean %2 (exact)   Standard deviation %3   Median %4</source>
        <translation>Estimé sur %1 jets&#xa0;: moyenne %2 (exacte)   Écart type %3   Médiane %4</translation>
    </message>
    <message>
        <source>Odds: %1</source>
        <translation>Probabilités&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 (estimated)</source>
        <translation>%1 (estimé)</translation>
    </message>
    <message>
        <source>Total %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>%1: exactly %2, at least %3, at most %4</source>
        <translation>%1&#xa0;: exactement %2, au moins %3, au plus %4</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 #%2</source>
        <translation>%1 n°%2</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Série</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Écart type</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Médiane</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>At least %1</source>
        <translation>Au moins %1</translation>
    </message>
    <message>
        <source>computing...</source>
        <translation>calcul en cours...</translation>
    </message>
    <message>
        <source>estimated from %1 rolls</source>
        <translation>estimé sur %1 jets</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>Summary of each set</source>
        <translation>Résumé de chaque série</translation>
    </message>
    <message>
        <source>Computing the odds</source>
        <translation>Calcul des probabilités</translation>
    </message>
    <message>
        <source>Odds chart</source>
        <translation>Graphique des probabilités</translation>
    </message>
    <message>
        <source>Odds table</source>
        <translation>Tableau des probabilités</translation>
    </message>
    <message>
        <source>%1: mean %2, from %3 to %4</source>
        <translation>%1&#xa0;: moyenne %2, de %3 à %4</translation>
    </message>
    <message>
        <source>%1. The table below lists the chance of each total.</source>
        <translation>%1. Le tableau ci-dessous donne la probabilité de chaque total.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Totals of this set can pass 32 bits (2147483647) and wrap around, as a file keeps them: these figures are of the wrapped totals.</source>
        <translation>Les totaux de cette série peuvent dépasser 32 bits (2147483647) et reboucler, comme un fichier les conserve&#xa0;: ces chiffres portent sur les totaux rebouclés.</translation>
    </message>
    <message>
        <source>the table shows totals %1–%2 (all but less than %3), the chart %4–%5 (all but less than %6).</source>
        <translation>le tableau montre les totaux %1–%2 (il manque moins de %3), le graphique %4–%5 (il manque moins de %6).</translation>
    </message>
    <message>
        <source>%1: cannot roll %2</source>
        <translation>%1&#xa0;: ne peut pas faire %2</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>au moins %1</translation>
    </message>
    <message>
        <source>%1 or more successes</source>
        <translation>%1 réussites ou plus</translation>
    </message>
</context>
<context>
    <name>OutcomeWords</name>
    <message>
        <source>Success</source>
        <translation>Réussite</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Partial Success</source>
        <translation>Réussite partielle</translation>
    </message>
    <message>
        <source>Critical Success</source>
        <translation>Réussite critique</translation>
    </message>
    <message>
        <source>Critical Failure</source>
        <translation>Échec critique</translation>
    </message>
    <message>
        <source>Strong Hit</source>
        <translation>Succès total</translation>
    </message>
    <message>
        <source>Weak Hit</source>
        <translation>Succès partiel</translation>
    </message>
    <message>
        <source>Miss</source>
        <translation>Raté</translation>
    </message>
    <message>
        <source>Hit</source>
        <translation>Touché</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>Prouesse</translation>
    </message>
    <message>
        <source>Botch</source>
        <translation>Échec critique</translation>
    </message>
    <message>
        <source>Bad Outcome</source>
        <translation>Mauvaise issue</translation>
    </message>
    <message>
        <source>Hard Success</source>
        <translation>Réussite majeure</translation>
    </message>
    <message>
        <source>Extreme Success</source>
        <translation>Réussite extrême</translation>
    </message>
    <message>
        <source>Fumble</source>
        <translation>Maladresse</translation>
    </message>
    <message>
        <source>Exceptional Success</source>
        <translation>Réussite exceptionnelle</translation>
    </message>
    <message>
        <source>Dramatic Failure</source>
        <translation>Échec dramatique</translation>
    </message>
    <message>
        <source>Terrible</source>
        <translation>Terrible</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Médiocre</translation>
    </message>
    <message>
        <source>Mediocre</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Bon</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Très bon</translation>
    </message>
    <message>
        <source>Great</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>Superb</source>
        <translation>Superbe</translation>
    </message>
    <message>
        <source>Fantastic</source>
        <translation>Fantastique</translation>
    </message>
    <message>
        <source>Epic</source>
        <translation>Épique</translation>
    </message>
    <message>
        <source>Legendary</source>
        <translation>Légendaire</translation>
    </message>
    <message>
        <source>Glitch</source>
        <translation>Pépin</translation>
    </message>
    <message>
        <source>Critical Glitch</source>
        <translation>Pépin critique</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l&apos;aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Affiche l&apos;aide, options propres à Qt comprises.</translation>
    </message>
</context>
<context>
    <name>ReadyDocuments</name>
    <message>
        <source>Fifth-edition fantasy</source>
        <translation>Fantasy, cinquième édition</translation>
    </message>
    <message>
        <source>Percentile horror</source>
        <translation>Horreur au d100</translation>
    </message>
    <message>
        <source>Classic and chronicle d10 pools</source>
        <translation>Réserves de d10 classiques et chroniques</translation>
    </message>
    <message>
        <source>Cyberpunk d6 pools</source>
        <translation>Réserves de d6 cyberpunk</translation>
    </message>
    <message>
        <source>Heist pools: the highest die</source>
        <translation>Réserves de casse&#xa0;: le dé le plus haut</translation>
    </message>
    <message>
        <source>Pulp trait and wild die</source>
        <translation>Pulp&#xa0;: dé de trait et dé joker</translation>
    </message>
    <message>
        <source>Survival pools of sixes</source>
        <translation>Réserves de survie aux six</translation>
    </message>
    <message>
        <source>Fudge dice on the ladder</source>
        <translation>Dés Fudge sur l’échelle</translation>
    </message>
    <message>
        <source>2d6 moves</source>
        <translation>Actions à 2d6</translation>
    </message>
    <message>
        <source>Modern gothic d10 pools</source>
        <translation>Réserves de d10 gothiques modernes</translation>
    </message>
</context>
<context>
    <name>RecoveryCopy</name>
    <message>
        <source>Unsaved changes are not being kept in case Ambrel stops: %1: %2</source>
        <translation>Les modifications non enregistrées ne sont pas conservées au cas où Ambrel s&apos;arrêterait&#xa0;: %1&#xa0;: %2</translation>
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
        <translation>Les modifications non enregistrées gardées après une fermeture anormale d&apos;Ambrel sont illisibles.
Elles sont conservées dans %1.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Ambrel did not close normally. Recover the unsaved changes to %1?</source>
        <translation>Ambrel ne s&apos;est pas fermé normalement. Récupérer les modifications non enregistrées de %1&#xa0;?</translation>
    </message>
</context>
<context>
    <name>RollBox</name>
    <message>
        <source>Roll:</source>
        <translation>Jet&#xa0;:</translation>
    </message>
    <message>
        <source>3d6+2</source>
        <translation>3d6+2</translation>
    </message>
    <message>
        <source>Dice to roll, such as 3d6+2, 4d6k3, d%, 4dF or d10!</source>
        <translation>Dés à lancer, par exemple 3d6+2, 4d6k3, d%, 4dF ou d10!</translation>
    </message>
    <message>
        <source>Add as Set</source>
        <translation>Ajouter comme série</translation>
    </message>
    <message>
        <source>Add a roll set made from this notation (Alt+Enter)</source>
        <translation>Ajouter une série de dés créée à partir de cette notation (Alt+Entrée)</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Jet</translation>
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
        <translation>Autre</translation>
    </message>
    <message>
        <source>Number of sides</source>
        <translation>Nombre de faces</translation>
    </message>
    <message>
        <source>Number of times to roll:</source>
        <translation>Nombre de jets&#xa0;:</translation>
    </message>
    <message>
        <source>Number of times to roll</source>
        <translation>Nombre de jets</translation>
    </message>
    <message>
        <source>Add Rolls</source>
        <translation>Additionner les jets</translation>
    </message>
    <message>
        <source>Multiply Rolls</source>
        <translation>Multiplier les jets</translation>
    </message>
    <message>
        <source>Keep highest </source>
        <translation>Garder les meilleurs </translation>
    </message>
    <message>
        <source>Number of highest dice to keep</source>
        <translation>Nombre de meilleurs dés à garder</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Constante</translation>
    </message>
    <message>
        <source>To each die rolled</source>
        <translation>À chaque dé lancé</translation>
    </message>
    <message>
        <source>When greater than or equal to</source>
        <translation>Si supérieur ou égal à</translation>
    </message>
    <message>
        <source>When less than or equal to</source>
        <translation>Si inférieur ou égal à</translation>
    </message>
    <message>
        <source>On double values (d100 only)</source>
        <translation>Sur les doubles (d100 seulement)</translation>
    </message>
    <message>
        <source>Count each die at or above</source>
        <translation>Compter chaque dé à partir de</translation>
    </message>
    <message>
        <source>Count two for a die at or above</source>
        <translation>Compter double à partir de</translation>
    </message>
    <message>
        <source>Take one away for a die at or below</source>
        <translation>En retirer un jusqu’à</translation>
    </message>
</context>
<context>
    <name>RollEngine</name>
    <message>
        <source>Open-ended rolls stopped after 10000 extra dice.</source>
        <translation>Les jets ouverts se sont arrêtés après 10000 dés supplémentaires.</translation>
    </message>
    <message>
        <source>Roll stopped before its last die.</source>
        <translation>Jet arrêté avant son dernier dé.</translation>
    </message>
    <message>
        <source>This roll keeps too many dice to show its running total; nothing was rolled. Test Roll can roll it.</source>
        <translation>Ce jet garde trop de dés pour afficher son total courant&#xa0;; rien n&apos;a été lancé. Le jet d&apos;essai peut le lancer.</translation>
    </message>
    <message>
        <source>Roll #%1: %2    Total: %3</source>
        <translation>Jet n°%1&#xa0;: %2    Total&#xa0;: %3</translation>
    </message>
    <message>
        <source>New Roll: %1 (%2)</source>
        <translation>Nouveau jet&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>Subtotal: %1</source>
        <translation>Sous-total&#xa0;: %1</translation>
    </message>
    <message>
        <source>Kept: %1</source>
        <translation>Gardés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Dropped: %1</source>
        <translation>Écartés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Highest: %1</source>
        <translation>Le plus haut&#xa0;: %1</translation>
    </message>
    <message>
        <source>Lowest: %1</source>
        <translation>Le plus bas&#xa0;: %1</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total&#xa0;: %1</translation>
    </message>
    <message>
        <source>rerolled %1</source>
        <translation>relancé après %1</translation>
    </message>
    <message>
        <source>raised from %1</source>
        <translation>relevé depuis %1</translation>
    </message>
    <message>
        <source>lowered from %1</source>
        <translation>abaissé depuis %1</translation>
    </message>
    <message>
        <source>success</source>
        <translation>réussite</translation>
    </message>
    <message>
        <source>success, counts 2</source>
        <translation>réussite, compte double</translation>
    </message>
    <message>
        <source>takes a success away</source>
        <translation>retire une réussite</translation>
    </message>
    <message>
        <source>Successes: %1</source>
        <translation>Réussites&#xa0;: %1</translation>
    </message>
    <message>
        <source>Outcome: %1</source>
        <translation>Issue&#xa0;: %1</translation>
    </message>
    <message>
        <source>The total wrapped past 32 bits, as a file keeps it: the dice come to %1.</source>
        <translation>Le total a rebouclé au-delà de 32 bits, comme un fichier le conserve&#xa0;: les dés font %1.</translation>
    </message>
    <message>
        <source>The total wrapped past 32 bits, as a file keeps it: the dice come to a number beyond 64 bits.</source>
        <translation>Le total a rebouclé au-delà de 32 bits, comme un fichier le conserve&#xa0;: les dés font un nombre au-delà de 64 bits.</translation>
    </message>
    <message>
        <source>adds a die</source>
        <translation>ajoute un dé</translation>
    </message>
    <message>
        <source>added</source>
        <translation>ajouté</translation>
    </message>
</context>
<context>
    <name>RollListModel</name>
    <message>
        <source>Dice Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <source>Last Result</source>
        <translation>Dernier résultat</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Roll Name:</source>
        <translation>Nom du jet&#xa0;:</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Multiple Rolls</source>
        <translation>Jets multiples</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Constante</translation>
    </message>
    <message>
        <source>Open Ended</source>
        <translation>Jets ouverts</translation>
    </message>
    <message>
        <source>Count Successes</source>
        <translation>Compter les réussites</translation>
    </message>
    <message>
        <source>Notation</source>
        <translation>Notation</translation>
    </message>
    <message>
        <source>Type a set the other pages cannot say: several terms, keep lowest, drops, rerolls, minimums. Text here decides the set.</source>
        <translation>Saisir ici une série que les autres pages ne savent pas dire&#xa0;: plusieurs termes, garder les plus bas, écarter, relancer, minimums. Le texte saisi ici décide de la série.</translation>
    </message>
</context>
<context>
    <name>SetClipboard</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Format de fichier inattendu.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>TestRoll</name>
    <message>
        <source>Rolling 10,000 times...</source>
        <translation>10&#xa0;000 jets en cours...</translation>
    </message>
    <message>
        <source>%1 of the %2 rolls stopped after 10000 extra dice.</source>
        <translation>%1 des %2 jets se sont arrêtés après 10000 dés supplémentaires.</translation>
    </message>
    <message>
        <source>The mean of the rolls is: %1</source>
        <translation>La moyenne des jets est&#xa0;: %1</translation>
    </message>
    <message>
        <source>Totals of this set can pass 32 bits (2147483647) and wrap around, as a file keeps them: the mean is of the wrapped totals.</source>
        <translation>Les totaux de cette série peuvent dépasser 32 bits (2147483647) et reboucler, comme un fichier les conserve&#xa0;: la moyenne porte sur les totaux rebouclés.</translation>
    </message>
</context>
<context>
    <name>TestRollResultsBox</name>
    <message>
        <source>Results: %1 (%2)</source>
        <translation>Résultats&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum&#xa0;:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum&#xa0;:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Écart type&#xa0;:</translation>
    </message>
    <message>
        <source>%1 rolls</source>
        <translation>%1 jets</translation>
    </message>
    <message>
        <source>Rolls:</source>
        <translation>Jets&#xa0;:</translation>
    </message>
    <message>
        <source>Exact mean: computing...</source>
        <translation>Moyenne exacte&#xa0;: calcul en cours...</translation>
    </message>
    <message>
        <source>Sampled mean:</source>
        <translation>Moyenne observée&#xa0;:</translation>
    </message>
    <message>
        <source>Exact mean:</source>
        <translation>Moyenne exacte&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Show Details...</source>
        <translation>&amp;Afficher les détails...</translation>
    </message>
    <message>
        <source>&amp;Hide Details...</source>
        <translation>&amp;Masquer les détails...</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>Totals rolled</source>
        <translation>Totaux obtenus</translation>
    </message>
    <message>
        <source>How often each total came up in %1: from %2 to %3, mean %4</source>
        <translation>Fréquence de chaque total sur %1&#xa0;: de %2 à %3, moyenne %4</translation>
    </message>
</context>
<context>
    <name>TypedNotation</name>
    <message>
        <source>Expected &quot;)&quot;</source>
        <translation>«&#xa0;)&#xa0;» attendu</translation>
    </message>
    <message>
        <source>Expected a die such as &quot;d6&quot;</source>
        <translation>Dé attendu, par exemple «&#xa0;d6&#xa0;»</translation>
    </message>
    <message>
        <source>Expected the number of sides after &quot;d&quot;</source>
        <translation>Nombre de faces attendu après «&#xa0;d&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;*&quot; and &quot;Keep&quot; cannot be used together</source>
        <translation>«&#xa0;*&#xa0;» et «&#xa0;Keep&#xa0;» ne peuvent pas être utilisés ensemble</translation>
    </message>
    <message>
        <source>Unexpected &quot;%1&quot;</source>
        <translation>Caractère «&#xa0;%1&#xa0;» inattendu</translation>
    </message>
    <message>
        <source>The constant</source>
        <translation>La constante</translation>
    </message>
    <message>
        <source>Expected a number after &quot;%1&quot;</source>
        <translation>Nombre attendu après «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>The constant must be between -2147483648 and 2147483647</source>
        <translation>La constante doit être comprise entre -2147483648 et 2147483647</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>«&#xa0;%1&#xa0;» figure deux fois</translation>
    </message>
    <message>
        <source>%1 (column %2).</source>
        <translation>%1 (colonne %2).</translation>
    </message>
    <message>
        <source>A set may have at most 100 terms</source>
        <translation>Une série peut avoir au plus 100 termes</translation>
    </message>
    <message>
        <source>Expected &quot;(&quot;</source>
        <translation>«&#xa0;(&#xa0;» attendu</translation>
    </message>
    <message>
        <source>Expected &quot;,&quot; or &quot;)&quot;</source>
        <translation>«&#xa0;,&#xa0;» ou «&#xa0;)&#xa0;» attendu</translation>
    </message>
    <message>
        <source>The number must be between -2147483648 and 2147483647</source>
        <translation>Le nombre doit être compris entre -2147483648 et 2147483647</translation>
    </message>
    <message>
        <source>The number of dice must be between 1 and 1000000</source>
        <translation>Le nombre de dés doit être compris entre 1 et 1000000</translation>
    </message>
    <message>
        <source>The number of sides must be between 1 and 1000000</source>
        <translation>Le nombre de faces doit être compris entre 1 et 1000000</translation>
    </message>
    <message>
        <source>&quot;*&quot; and &quot;%1&quot; cannot be used together</source>
        <translation>«&#xa0;*&#xa0;» et «&#xa0;%1&#xa0;» ne peuvent pas être utilisés ensemble</translation>
    </message>
    <message>
        <source>The count after &quot;%1&quot; must be between 1 and 1000000</source>
        <translation>Le nombre après «&#xa0;%1&#xa0;» doit être compris entre 1 et 1000000</translation>
    </message>
    <message>
        <source>A threshold must be between 0 and 1000000</source>
        <translation>Un seuil doit être compris entre 0 et 1000000</translation>
    </message>
    <message>
        <source>The reroll range ends before it starts</source>
        <translation>La plage de relance finit avant de commencer</translation>
    </message>
    <message>
        <source>Expected &quot;Lowest&quot; or &quot;Highest&quot; after &quot;Drop&quot;</source>
        <translation>«&#xa0;Lowest&#xa0;» ou «&#xa0;Highest&#xa0;» attendu après «&#xa0;Drop&#xa0;»</translation>
    </message>
    <message>
        <source>Keeping or dropping dice adds the dice kept: it cannot go with &quot;*&quot;</source>
        <translation>Garder ou écarter des dés additionne les dés gardés&#xa0;: impossible avec «&#xa0;*&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;Min&quot; is more than &quot;Max&quot;</source>
        <translation>«&#xa0;Min&#xa0;» est plus grand que «&#xa0;Max&#xa0;»</translation>
    </message>
    <message>
        <source>The die shows no value in the reroll range</source>
        <translation>Le dé ne montre aucune valeur de la plage de relance</translation>
    </message>
    <message>
        <source>A reroll of every value the die shows would never end</source>
        <translation>Relancer toutes les valeurs du dé ne finirait jamais</translation>
    </message>
    <message>
        <source>Counting successes cannot go with keeping, dropping or &quot;*&quot;</source>
        <translation>Compter les réussites ne va pas avec garder, écarter ou «&#xa0;*&#xa0;»</translation>
    </message>
    <message>
        <source>Counting successes cannot go with &quot;Lo&quot; or &quot;Dbls&quot;</source>
        <translation>Compter les réussites ne va pas avec «&#xa0;Lo&#xa0;» ou «&#xa0;Dbls&#xa0;»</translation>
    </message>
    <message>
        <source>The die shows no value that counts</source>
        <translation>Le dé ne montre aucune valeur qui compte</translation>
    </message>
    <message>
        <source>&quot;Twice&quot; must be among the values that count</source>
        <translation>«&#xa0;Twice&#xa0;» doit être parmi les valeurs qui comptent</translation>
    </message>
    <message>
        <source>&quot;Cancel&quot; must be below the values that count</source>
        <translation>«&#xa0;Cancel&#xa0;» doit être sous les valeurs qui comptent</translation>
    </message>
    <message>
        <source>The die shows no value that cancels</source>
        <translation>Le dé ne montre aucune valeur qui retire une réussite</translation>
    </message>
    <message>
        <source>The band ends before it starts</source>
        <translation>La plage finit avant de commencer</translation>
    </message>
    <message>
        <source>Expected a word for the band, such as &quot;Success&quot;</source>
        <translation>Mot attendu pour la plage, par exemple «&#xa0;Success&#xa0;»</translation>
    </message>
    <message>
        <source>A set may have at most 100 bands</source>
        <translation>Une série peut avoir au plus 100 plages</translation>
    </message>
    <message>
        <source>The number of dice</source>
        <translation>Le nombre de dés</translation>
    </message>
    <message>
        <source>The number of sides</source>
        <translation>Le nombre de faces</translation>
    </message>
    <message>
        <source>The number of dice to keep</source>
        <translation>Le nombre de dés gardés</translation>
    </message>
    <message>
        <source>The threshold of &quot;Hi&quot;</source>
        <translation>Le seuil de «&#xa0;Hi&#xa0;»</translation>
    </message>
    <message>
        <source>The threshold of &quot;Lo&quot;</source>
        <translation>Le seuil de «&#xa0;Lo&#xa0;»</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is out of range (column %3). %4</source>
        <translation>%1 «&#xa0;%2&#xa0;» est hors limites (colonne %3). %4</translation>
    </message>
    <message>
        <source>Expected a band such as &quot;10+&quot;, or a word the dice say such as &quot;Critical Success&quot;</source>
        <translation>Plage comme «&#xa0;10+&#xa0;» ou mot des dés comme «&#xa0;Critical Success&#xa0;» attendu</translation>
    </message>
    <message>
        <source>&quot;Botch&quot; and &quot;Glitch&quot; go with dice that count successes</source>
        <translation>«&#xa0;Botch&#xa0;» et «&#xa0;Glitch&#xa0;» vont avec des dés qui comptent les réussites</translation>
    </message>
    <message>
        <source>Expected &quot;Add&quot; and a number after &quot;Pairs&quot;</source>
        <translation>«&#xa0;Add&#xa0;» et un nombre attendus après «&#xa0;Pairs&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;Twice&quot;, &quot;Cancel&quot; and &quot;Pairs&quot; go with &quot;Count&quot;</source>
        <translation>«&#xa0;Twice&#xa0;», «&#xa0;Cancel&#xa0;» et «&#xa0;Pairs&#xa0;» vont avec «&#xa0;Count&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;Pairs&quot; must be among the values that count</source>
        <translation>«&#xa0;Pairs&#xa0;» doit être parmi les valeurs qui comptent</translation>
    </message>
    <message>
        <source>&quot;Pairs&quot; cannot go with dice that add dice</source>
        <translation>«&#xa0;Pairs&#xa0;» ne va pas avec des dés qui ajoutent des dés</translation>
    </message>
</context>
<context>
    <name>TypedOddsLine</name>
    <message>
        <source>%1: mean %2, %3–%4</source>
        <translation>%1&#xa0;: moyenne %2, %3–%4</translation>
    </message>
    <message>
        <source>%1: mean %2</source>
        <translation>%1&#xa0;: moyenne %2</translation>
    </message>
    <message>
        <source>%1; at least %2: %3</source>
        <translation>%1&#xa0;; au moins %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1 (estimated)</source>
        <translation>%1 (estimé)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Seed the dice with N (0 to 4294967295).</source>
        <translation>Initialiser les dés avec la graine N (0 à 4294967295).</translation>
    </message>
    <message>
        <source>Print the list of FILE to the default printer and exit.</source>
        <translation>Imprimer la liste de FILE sur l&apos;imprimante par défaut, puis quitter.</translation>
    </message>
    <message>
        <source>Print the list of FILE to PRINTER, or to a PDF file when PRINTER ends in .pdf, and exit.</source>
        <translation>Imprimer la liste de FILE sur PRINTER, ou dans un fichier PDF si PRINTER se termine par .pdf, puis quitter.</translation>
    </message>
    <message>
        <source>Ambrel, a dice roller for tabletop games.</source>
        <translation>Ambrel, un lanceur de dés pour les jeux de table.</translation>
    </message>
    <message>
        <source>An Ambrel document (.amb) to open.</source>
        <translation>Un document Ambrel (.amb) à ouvrir.</translation>
    </message>
    <message>
        <source>no printer named %1</source>
        <translation>aucune imprimante nommée %1</translation>
    </message>
    <message>
        <source>no default printer</source>
        <translation>aucune imprimante par défaut</translation>
    </message>
    <message>
        <source>printing %1 failed</source>
        <translation>l&apos;impression de %1 a échoué</translation>
    </message>
    <message>
        <source>give at most one FILE</source>
        <translation>indiquez au plus un fichier (FILE)</translation>
    </message>
    <message>
        <source>--seed needs a number from 0 to 4294967295</source>
        <translation>--seed demande un nombre de 0 à 4294967295</translation>
    </message>
    <message>
        <source>--print and --print-to need a FILE</source>
        <translation>--print et --print-to demandent un fichier (FILE)</translation>
    </message>
</context>
</TS>
